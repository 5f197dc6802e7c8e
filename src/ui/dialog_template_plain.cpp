// The dialog template style patch (see dialog_template.h).
#include "dialog_template_plain.h"
#include <stdint.h>

enum : uint32_t { CONTEXT_HELP_STYLE = 0x2000 };

static uint32_t ReadLittle32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

static void WriteLittle32(unsigned char* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool ClearContextHelpStyle(unsigned char* dialogTemplate, size_t size)
{
    if (!dialogTemplate || size < 4)
        return false;
    const bool extended = dialogTemplate[2] == 0xFF && dialogTemplate[3] == 0xFF;
    const size_t styleOffset = extended ? 12 : 0;
    if (size < styleOffset + 4)
        return false;
    unsigned char* style = dialogTemplate + styleOffset;
    WriteLittle32(style, ReadLittle32(style) & ~CONTEXT_HELP_STYLE);
    return true;
}
