/*
 * Names a series, points it at its data and styles its line, fill and markers; colours go through
 * one helper that packs them into a single number.
 */
#include "excel/myexceltoolkit.h"

#include "excel/object_model_constants.h"
#include "platform/ansi_text.h"

namespace quarvex {

namespace {

// The system's packed colour: red in the lowest byte.
std::uint32_t packRgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
    // Only the low eight bits of each part count, so 300 becomes 44. Red 255, green 128 and blue 0
    // give 255 + 256 * 128 = 33023.
    return static_cast<std::uint32_t>(red & 255) + 256u * static_cast<std::uint32_t>(green & 255) +
           65536u * static_cast<std::uint32_t>(blue & 255);
}

void setColour(const Variant& series, std::string_view part, std::int32_t red, std::int32_t green, std::int32_t blue) {
    const Variant format = series.get("Format").get(part);
    // Setting a colour also turns the line or fill on, so one hidden earlier shows again.
    format.put("Visible", true);
    format.get("ForeColor").put("RGB", packRgb(red, green, blue));
}

} // namespace

void SetSeriesData(const Variant& series, const std::string& name, const std::string& xValues,
                   const std::string& values) {
    series.put("Name", ansiToUtf8(name));
    // Both ranges travel as text; the file writer leaves out a series that lacks either of them.
    series.put("XValues", ansiToUtf8(xValues));
    series.put("Values", ansiToUtf8(values));
}

void SetSeriesLineColor(const Variant& series, std::int32_t red, std::int32_t green, std::int32_t blue) {
    setColour(series, "Line", red, green, blue);
}

void SetSeriesFillColor(const Variant& series, std::int32_t red, std::int32_t green, std::int32_t blue) {
    setColour(series, "Fill", red, green, blue);
}

void SetSeriesLineWeight(const Variant& series, float weight) {
    const Variant line = series.get("Format").get("Line");
    line.put("Visible", true);
    line.put("Weight", weight);
}

void SetSeriesMarker(const Variant& series, std::int32_t style, std::int32_t size) {
    series.put("MarkerStyle", style);
    // With markers off, the size set earlier is left alone.
    if (style != excel::xlMarkerStyleNone)
        series.put("MarkerSize", size);
}

} // namespace quarvex
