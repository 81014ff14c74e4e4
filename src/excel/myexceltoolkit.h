#pragma once

#include "excel/variant.h"

#include <cstdint>
#include <string>

// Small routines over the spreadsheet object model. Each makes its calls in a fixed order with fixed
// argument types, holds the objects it obtains only while it runs, and catches nothing: a failed lookup
// or an error the server reports reaches the caller, and the steps made before it stay made. Texts are
// in the narrow encoding and reach the server as texts; the objects passed in must not be empty.
namespace quarvex {

// Worksheet cells and addresses.

// Writes the text into the cell (row, column) of the sheet, one-based, both passed as 16-bit integers.
void SetCellValue(const Variant& sheet, std::int16_t row, std::int16_t column, const std::string& text);
// The cell's left and top edges in points, rounded to the nearest integer with halves to even.
std::int32_t GetCellLeft(const Variant& sheet, std::int32_t row, std::int32_t column);
std::int32_t GetCellTop(const Variant& sheet, std::int32_t row, std::int32_t column);
// mark + column letters + mark + row digits, as "$B$41". Column 0 gives no letters; a negative column is
// outside the domain and gives characters below 'A'.
std::string CellAddress(std::int32_t row, std::int32_t column, const std::string& mark);

// The chart, its titles and axes.

// Adds a scatter chart with straight lines and markers (style 240, type 74) to the sheet and places it;
// returns its shape.
Variant AddScatterChart(const Variant& sheet, std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height);
void SetChartHasTitle(const Variant& chart, bool hasTitle);
// Sets the title text only when the chart shows a title; otherwise nothing is stored.
void SetChartTitle(const Variant& chart, const std::string& title);
void SetXAxisTitle(const Variant& chart, const std::string& title);
void SetYAxisTitle(const Variant& chart, const std::string& title);
void SetXAxisCrossesAt(const Variant& chart, std::int32_t value);
void SetYAxisCrossesAt(const Variant& chart, std::int32_t value);
// Shows the axis line in the theme's text colour, or hides it and leaves its colour alone.
void SetXAxisLine(const Variant& chart, bool show);
void SetYAxisLine(const Variant& chart, bool show);
void SetAxisMajorTickMark(const Variant& chart, std::int32_t axisType, std::int32_t tickMark);
void SetPlotAreaLine(const Variant& chart, bool show);

// One series of the chart.

// Name, then X values, then values: texts, the ranges as references such as "=Sheet1!$A$2:$A$5".
void SetSeriesData(const Variant& series, const std::string& name, const std::string& xValues,
                   const std::string& values);
// Only the low byte of each component counts; the server gets red + 256 green + 65536 blue.
void SetSeriesLineColor(const Variant& series, std::int32_t red, std::int32_t green, std::int32_t blue);
void SetSeriesFillColor(const Variant& series, std::int32_t red, std::int32_t green, std::int32_t blue);
void SetSeriesLineWeight(const Variant& series, float weight);
// Style -4142 (no markers) sets no size.
void SetSeriesMarker(const Variant& series, std::int32_t style, std::int32_t size);

} // namespace quarvex
