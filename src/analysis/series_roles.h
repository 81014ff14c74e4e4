#pragma once

#include "analysis/curve.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quarvex {

// The nine series of the result: the curve, the three constructions, their yield points, the peak and
// the ultimate point. The order is the chart's drawing order (later on top) and the order in which the
// exports walk them.
enum class SeriesId : std::size_t {
    Curve,
    GeometricLine,
    ParkLine,
    EnergyLine,
    GeometricPoint,
    ParkPoint,
    EnergyPoint,
    PeakPoint,
    UltimatePoint,
};

inline constexpr std::size_t kSeriesCount = 9;

// Each series' name as the enum spells it, the series' key in the JSON output.
inline constexpr std::array<std::string_view, kSeriesCount> kSeriesNames = {
    "Curve",     "GeometricLine", "ParkLine",  "EnergyLine",   "GeometricPoint",
    "ParkPoint", "EnergyPoint",   "PeakPoint", "UltimatePoint"};

constexpr std::string_view seriesName(SeriesId id) {
    return kSeriesNames[static_cast<std::size_t>(id)];
}

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A colour in the platform's packed layout: red in the lowest byte, then green, then blue.
constexpr std::uint32_t packedColour(Rgb rgb) {
    return std::uint32_t{rgb.r} | std::uint32_t{rgb.g} << 8 | std::uint32_t{rgb.b} << 16;
}

struct SeriesRole {
    std::string_view title;
    Rgb colour;
};

inline constexpr std::array<SeriesRole, kSeriesCount> kSeriesRoles = {{
    {"Line4", {65, 65, 65}},
    {"Line1", {0, 255, 0}},
    {"Line2", {0, 0, 255}},
    {"Line3", {255, 0, 128}},
    {"Point1", {0, 255, 0}},
    {"Point2", {255, 0, 0}},
    {"Point3", {0, 0, 0}},
    {"Point4", {0, 0, 255}},
    {"Point5", {0, 255, 255}},
}};

constexpr const SeriesRole& seriesRole(SeriesId id) {
    return kSeriesRoles[static_cast<std::size_t>(id)];
}

// The construction series of one method: its line and its yield point.
struct MethodSeries {
    SeriesId line;
    SeriesId point;
};

inline constexpr MethodSeries kGeometricSeries{SeriesId::GeometricLine, SeriesId::GeometricPoint};
inline constexpr MethodSeries kParkSeries{SeriesId::ParkLine, SeriesId::ParkPoint};
inline constexpr MethodSeries kEnergySeries{SeriesId::EnergyLine, SeriesId::EnergyPoint};

// One series as the exports read it.
struct SeriesData {
    std::string_view title;
    Rgb colour;
    std::span<const Point> points;
};

// The nine series in their order.
using SeriesSet = std::array<SeriesData, kSeriesCount>;

} // namespace quarvex
