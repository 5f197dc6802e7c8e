/* One version for every VERSIONINFO of the product. */
#pragma once
#define MOH_VERSION_MAJOR 1
#define MOH_VERSION_MINOR 0
#define MOH_VERSION_PATCH 0
#define MOH_VERSION_BUILD 0
#define MOH_VERSION_TEXT "1.0.0.0"
#define MOH_COMPANY_TEXT "Varnholt Software"
#define MOH_PRODUCT_TEXT "Ovira Modem on Hold"
