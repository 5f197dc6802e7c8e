// The report: one table on the console, the same as CSV, and a bar chart of the ratios drawn
// with GDI into a PNG, each beside its goal and the last run's figure.
#include "bench.h"
#include "capture.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <map>

bool Figure::Met() const
{
    if (goalRatio > 0 && !(floorValue > 0 && Ratio() <= goalRatio))
        return false;
    return !(goalValue > 0 && value > goalValue);
}

static std::map<std::string, double> ReadPrevious(const std::string& path)
{
    std::map<std::string, double> previous;
    FILE* file = fopen(path.c_str(), "r");
    if (!file)
        return previous;
    char row[512];
    bool header = true;
    while (fgets(row, sizeof row, file)) {
        if (header) {
            header = false;
            continue;
        }
        // figure,value,unit,floor,floor_value,ratio,goal,met
        std::vector<std::string> fields;
        std::string field;
        for (const char* p = row; *p && *p != '\n' && *p != '\r'; ++p) {
            if (*p == ',') {
                fields.push_back(field);
                field.clear();
            } else {
                field += *p;
            }
        }
        fields.push_back(field);
        if (fields.size() < 6)
            continue;
        double ratio = atof(fields[5].c_str());
        previous[fields[0]] = ratio > 0 ? ratio : atof(fields[1].c_str());
    }
    fclose(file);
    return previous;
}

static std::string GoalText(const Figure& figure)
{
    char text[64] = "";
    if (figure.goalRatio > 0 && figure.goalValue > 0)
        snprintf(text, sizeof text, "<= %.2f x, <= %g %s", figure.goalRatio, figure.goalValue, figure.unit.c_str());
    else if (figure.goalRatio > 0)
        snprintf(text, sizeof text, "<= %.2f x", figure.goalRatio);
    else if (figure.goalValue > 0)
        snprintf(text, sizeof text, "<= %g %s", figure.goalValue, figure.unit.c_str());
    return text;
}

static std::string Number(double value)
{
    char text[32];
    if (value != 0 && value < 0.01 && value > -0.01)
        snprintf(text, sizeof text, "%.4f", value);
    else if (value < 10 && value > -10)
        snprintf(text, sizeof text, "%.2f", value);
    else
        snprintf(text, sizeof text, "%.1f", value);
    return text;
}

void PrintTable(const std::vector<Figure>& figures, const std::string& previousCsv)
{
    std::map<std::string, double> previous = ReadPrevious(previousCsv);
    printf("%-50s %9s %-5s %-30s %11s %6s  %-20s %-3s %6s\n", "figure", "value", "unit", "floor", "floor value",
           "ratio", "goal", "met", "last");
    for (const Figure& figure : figures) {
        std::string ratio = figure.floorValue > 0 ? Number(figure.Ratio()) : "-";
        std::string floorValue = figure.floorValue > 0 ? Number(figure.floorValue) : "-";
        auto last = previous.find(figure.name);
        std::string lastText = last != previous.end() ? Number(last->second) : "-";
        printf("%-50s %9s %-5s %-30s %11s %6s  %-20s %-3s %6s\n", figure.name.c_str(), Number(figure.value).c_str(),
               figure.unit.c_str(), figure.floor.empty() ? "-" : figure.floor.c_str(), floorValue.c_str(),
               ratio.c_str(), GoalText(figure).c_str(), figure.Met() ? "yes" : "NO", lastText.c_str());
    }
}

bool WriteCsv(const std::vector<Figure>& figures, const std::string& path)
{
    FILE* file = fopen(path.c_str(), "w");
    if (!file)
        return false;
    fprintf(file, "figure,value,unit,floor,floor_value,ratio,goal,met\n");
    for (const Figure& figure : figures)
        fprintf(file, "%s,%.6g,%s,%s,%.6g,%.4f,%s,%s\n", figure.name.c_str(), figure.value, figure.unit.c_str(),
                figure.floor.c_str(), figure.floorValue, figure.Ratio(), GoalText(figure).c_str(),
                figure.Met() ? "yes" : "no");
    return fclose(file) == 0;
}

// ---- the chart
enum { CHART_WIDTH = 860, ROW_HEIGHT = 30, TOP = 44, LABEL_WIDTH = 340, BAR_LEFT = LABEL_WIDTH + 10, BAR_WIDTH = 420 };

static void Text(HDC dc, int x, int y, const std::string& text, COLORREF colour)
{
    SetTextColor(dc, colour);
    TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

static void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    RECT rect{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

static void DrawChart(HDC dc, int height, const std::vector<const Figure*>& rows,
                      const std::map<std::string, double>& previous)
{
    Fill(dc, 0, 0, CHART_WIDTH, height, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    Text(dc, 10, 10, "moh.dll benchmark: each figure as a ratio to its floor in the same run", RGB(0, 0, 0));
    double top = 1;
    for (const Figure* figure : rows) {
        top = figure->Ratio() > top ? figure->Ratio() : top;
        top = figure->goalRatio > top ? figure->goalRatio : top;
        auto last = previous.find(figure->name);
        if (last != previous.end() && last->second > top)
            top = last->second;
    }
    top *= 1.1;
    auto x = [top](double ratio) { return BAR_LEFT + static_cast<int>(ratio / top * BAR_WIDTH); };
    // The floor itself, 1.0, as a grey rule across all rows.
    Fill(dc, x(1.0), TOP - 6, x(1.0) + 1, TOP + static_cast<int>(rows.size()) * ROW_HEIGHT, RGB(190, 190, 190));
    Text(dc, x(1.0) - 8, TOP - 22, "1.0", RGB(120, 120, 120));
    int y = TOP;
    for (const Figure* figure : rows) {
        Text(dc, 10, y + 6, figure->name, RGB(0, 0, 0));
        auto last = previous.find(figure->name);
        if (last != previous.end())
            Fill(dc, BAR_LEFT, y + 20, x(last->second), y + 24, RGB(170, 170, 170));
        Fill(dc, BAR_LEFT, y + 4, x(figure->Ratio()), y + 18,
             figure->Met() ? RGB(60, 120, 200) : RGB(210, 60, 50));
        if (figure->goalRatio > 0)
            Fill(dc, x(figure->goalRatio), y + 1, x(figure->goalRatio) + 2, y + 26, RGB(0, 0, 0));
        int labelX = x(figure->Ratio());
        if (figure->goalRatio > 0 && x(figure->goalRatio) + 2 > labelX)
            labelX = x(figure->goalRatio) + 2; // clear of the tick
        Text(dc, labelX + 6, y + 4, Number(figure->Ratio()), RGB(0, 0, 0));
        y += ROW_HEIGHT;
    }
    Text(dc, 10, y + 6,
         "bar: this run (blue: goal met, red: not)   black tick: goal   grey line under a bar: last run",
         RGB(90, 90, 90));
}

bool WriteChart(const std::vector<Figure>& figures, const std::string& previousCsv, const std::string& path)
{
    std::vector<const Figure*> rows;
    for (const Figure& figure : figures)
        if (figure.floorValue > 0)
            rows.push_back(&figure);
    std::map<std::string, double> previous = ReadPrevious(previousCsv);
    const int height = TOP + static_cast<int>(rows.size()) * ROW_HEIGHT + 36;

    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateBgraSection(screen, CHART_WIDTH, height, &bits);
    ReleaseDC(nullptr, screen);
    if (!bitmap) {
        DeleteDC(dc);
        return false;
    }
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    HGDIOBJ oldFont = SelectObject(dc, font);
    DrawChart(dc, height, rows, previous);
    GdiFlush();
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);

    bool saved = SaveBgraPng(bits, CHART_WIDTH, height, path.c_str());
    DeleteObject(bitmap);
    DeleteDC(dc);
    return saved;
}
