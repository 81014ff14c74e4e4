#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quarvex {

// The chart's nine series in drawing order (later on top), which is also the order exports walk them.
enum class SeriesId : std::size_t {
    lnsrsSeries4,  // the load–displacement curve
    lnsrsSeries1,  // geometric graphic construction
    lnsrsSeries2,  // R. Park construction
    lnsrsSeries3,  // energy-method construction
    pntsrsSeries1, // geometric yield point
    pntsrsSeries2, // R. Park yield point
    pntsrsSeries3, // energy-method yield point
    pntsrsSeries4, // peak point
    pntsrsSeries5, // ultimate point
};

inline constexpr std::size_t kSeriesCount = 9;

struct Rgb {
    std::uint8_t r, g, b;
};

enum class MarkerShape { None, Circle, Triangle, Diamond };

struct SeriesLook {
    std::string_view name;
    std::string_view title;
    Rgb colour;
    int lineWidth; // 0 for point series
    MarkerShape marker;
    Rgb markerFill;
    int markerWidth;
    int markerHeight;
};

inline constexpr std::array<SeriesLook, kSeriesCount> kSeriesLooks = {{
    {"lnsrsSeries4", "Line4", {65, 65, 65}, 3, MarkerShape::None, {}, 0, 0},
    {"lnsrsSeries1", "Line1", {0, 255, 0}, 1, MarkerShape::None, {}, 0, 0},
    {"lnsrsSeries2", "Line2", {0, 0, 255}, 1, MarkerShape::None, {}, 0, 0},
    {"lnsrsSeries3", "Line3", {255, 0, 128}, 1, MarkerShape::None, {}, 0, 0},
    {"pntsrsSeries1", "Point1", {0, 255, 0}, 0, MarkerShape::Circle, {0, 255, 0}, 4, 4},
    {"pntsrsSeries2", "Point2", {255, 0, 0}, 0, MarkerShape::Circle, {0, 0, 255}, 4, 4},
    {"pntsrsSeries3", "Point3", {0, 0, 0}, 0, MarkerShape::Circle, {255, 0, 128}, 4, 4},
    {"pntsrsSeries4", "Point4", {0, 0, 255}, 0, MarkerShape::Triangle, {0, 255, 255}, 5, 4},
    {"pntsrsSeries5", "Point5", {0, 255, 255}, 0, MarkerShape::Diamond, {255, 255, 0}, 5, 5},
}};

constexpr const SeriesLook& seriesLook(SeriesId id) {
    return kSeriesLooks[static_cast<std::size_t>(id)];
}

// The construction series each method choice switches: line series and yield-point series.
struct MethodSeries {
    SeriesId line;
    SeriesId point;
};

inline constexpr MethodSeries kGeometricSeries{SeriesId::lnsrsSeries1, SeriesId::pntsrsSeries1};
inline constexpr MethodSeries kParkSeries{SeriesId::lnsrsSeries2, SeriesId::pntsrsSeries2};
inline constexpr MethodSeries kEnergySeries{SeriesId::lnsrsSeries3, SeriesId::pntsrsSeries3};

} // namespace quarvex
