#pragma once

#include "excel/object_model_constants.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What the spreadsheet server has built, as plain data: the writer turns it into a file. Everything
// optional that is not set is left to the spreadsheet program's own defaults.
namespace quarvex::excel {

inline constexpr std::int32_t kMaxRows = 1048576;
inline constexpr std::int32_t kMaxColumns = 16384;

// The standard column width (8.43 characters of the standard font) and row height, in points.
inline constexpr double kStandardColumnWidthPoints = 48.0;
inline constexpr double kStandardRowHeightPoints = 15.0;

// A rectangle of cells on a named sheet, one-based.
struct RangeReference {
    std::string sheet;
    std::int32_t firstRow = 1;
    std::int32_t firstColumn = 1;
    std::int32_t lastRow = 1;
    std::int32_t lastColumn = 1;
    friend bool operator==(const RangeReference&, const RangeReference&) = default;
};

using CellValue = std::variant<std::monostate, double, bool, std::string>;

struct ChartShape;

struct Worksheet {
    std::string name;
    // Rows by number; a row's cells by column, from column 1 up to its last written one.
    std::map<std::int32_t, std::vector<CellValue>> rows;
    std::vector<std::shared_ptr<ChartShape>> charts;

    void setCell(std::int32_t row, std::int32_t column, CellValue value);
    const CellValue* cell(std::int32_t row, std::int32_t column) const;
};

// A colour as given: a packed red + 256 green + 65536 blue, or a theme colour index.
struct ColourChoice {
    std::optional<std::uint32_t> rgb;
    std::optional<std::int32_t> themeColour;
};

struct LineFormat {
    std::optional<bool> visible;
    ColourChoice colour;
    std::optional<double> weight; // points
};

struct FillFormat {
    std::optional<bool> visible;
    ColourChoice colour;
};

struct FontFormat {
    std::optional<double> size; // points
};

// A literal text, or a reference to the cell that holds it when the text was a reference.
struct SeriesName {
    std::string text;
    std::optional<RangeReference> reference;
};

struct ChartSeries {
    SeriesName name;
    std::optional<RangeReference> xValues;
    std::optional<RangeReference> values;
    std::optional<std::int32_t> markerStyle;
    std::optional<std::int32_t> markerSize;
    LineFormat line;
    FillFormat fill;
};

struct ChartAxis {
    bool hasTitle = false;
    std::string titleText;
    FontFormat titleFont;
    std::optional<double> crossesAt;
    LineFormat line;
    std::optional<std::int32_t> majorTickMark;
};

struct ChartLegend {
    bool visible = false;
    std::int32_t placement = msoElementLegendRight; // the element that placed it
    bool includeInLayout = true;
    FontFormat font;
};

struct Chart {
    std::int32_t style = 0;
    std::int32_t type = 0;
    std::vector<std::shared_ptr<ChartSeries>> series;
    ChartAxis categoryAxis; // horizontal
    ChartAxis valueAxis;    // vertical
    ChartLegend legend;
    bool hasTitle = false;
    std::string titleText;
    FontFormat titleFont;
    LineFormat plotAreaLine;
    FillFormat plotAreaFill;
};

// A chart placed on a sheet; position and size in points.
struct ChartShape {
    std::string name;
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    std::shared_ptr<Chart> chart;
};

struct Workbook {
    std::string name;
    std::vector<std::shared_ptr<Worksheet>> sheets;

    // The sheet of that name, compared without regard to case; null when there is none.
    std::shared_ptr<Worksheet> sheet(std::string_view name) const;
};

} // namespace quarvex::excel
