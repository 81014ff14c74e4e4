/*
 * Names the integers that travel through late-bound calls, where a Variant carries a bare number
 * and no enum type. A value has meaning only beside the member it is passed to: 2 is the vertical
 * axis for Axes, an inside tick for MajorTickMark and a diamond for MarkerStyle. Clients may send
 * the plain numbers, so changing a value here breaks them even though the server still compiles.
 */
#pragma once

#include <cstdint>

// The numbers of the spreadsheet object model that clients and the server share.
namespace quarvex::excel {

// Axes(type, group)
inline constexpr std::int32_t xlCategory = 1; // the horizontal axis of a scatter chart
inline constexpr std::int32_t xlValue = 2;    // the vertical axis
// The second argument of Axes; it equals xlCategory, and only the position tells the two apart.
inline constexpr std::int32_t xlPrimary = 1;

// Shapes.AddChart2(style, type)
inline constexpr std::int32_t kDefaultChartStyle = 240;
// Lies apart from the other scatter types, so a range test alone misses it.
inline constexpr std::int32_t xlXYScatter = -4169;
// From here to xlXYScatterLinesNoMarkers the values run 72 to 75 without a gap, and isScatterType
// relies on that.
inline constexpr std::int32_t xlXYScatterSmooth = 72;
inline constexpr std::int32_t xlXYScatterSmoothNoMarkers = 73;
inline constexpr std::int32_t xlXYScatterLines = 74;
inline constexpr std::int32_t xlXYScatterLinesNoMarkers = 75;

// Chart.SetElement(element)
inline constexpr std::int32_t msoElementChartTitleNone = 0;
inline constexpr std::int32_t msoElementChartTitleAboveChart = 2;
inline constexpr std::int32_t msoElementLegendNone = 100;
inline constexpr std::int32_t msoElementLegendRight = 101;
inline constexpr std::int32_t msoElementLegendTop = 102;
inline constexpr std::int32_t msoElementLegendLeft = 103;
inline constexpr std::int32_t msoElementLegendBottom = 104;
inline constexpr std::int32_t msoElementPrimaryCategoryAxisTitleNone = 300;
inline constexpr std::int32_t msoElementPrimaryCategoryAxisTitleAdjacentToAxis = 301;
inline constexpr std::int32_t msoElementPrimaryValueAxisTitleNone = 306;
inline constexpr std::int32_t msoElementPrimaryValueAxisTitleAdjacentToAxis = 307;

// Axis.MajorTickMark
inline constexpr std::int32_t xlTickMarkInside = 2;
inline constexpr std::int32_t xlTickMarkOutside = 3;
inline constexpr std::int32_t xlTickMarkCross = 4;
// The same number as xlMarkerStyleNone.
inline constexpr std::int32_t xlTickMarkNone = -4142;

// Series.MarkerStyle
inline constexpr std::int32_t xlMarkerStyleSquare = 1;
inline constexpr std::int32_t xlMarkerStyleDiamond = 2;
inline constexpr std::int32_t xlMarkerStyleTriangle = 3;
inline constexpr std::int32_t xlMarkerStyleStar = 5;
inline constexpr std::int32_t xlMarkerStyleCircle = 8;
inline constexpr std::int32_t xlMarkerStylePlus = 9;
inline constexpr std::int32_t xlMarkerStyleAutomatic = -4105;
inline constexpr std::int32_t xlMarkerStyleDash = -4115;
inline constexpr std::int32_t xlMarkerStyleDot = -4118;
inline constexpr std::int32_t xlMarkerStyleNone = -4142;
inline constexpr std::int32_t xlMarkerStylePicture = -4147;
inline constexpr std::int32_t xlMarkerStyleX = -4168;

// ColorFormat.ObjectThemeColor
inline constexpr std::int32_t msoThemeColorText1 = 13;

} // namespace quarvex::excel
