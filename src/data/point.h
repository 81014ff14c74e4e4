#pragma once

#include <ostream>

namespace quarvex {

// One sample of a load–displacement record: the displacement x and the load y. The readers produce
// these, and the analysis takes them as its curve (see analysis/curve.h).
struct Point {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const Point&, const Point&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Point& p) {
        return out << '(' << p.x << ", " << p.y << ')';
    }
};

} // namespace quarvex
