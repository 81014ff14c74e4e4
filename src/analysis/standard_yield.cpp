#include "analysis/standard_yield.h"

#include "analysis/peaked_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quarvex {

namespace {

constexpr double kUltimateLoadRatio = 0.8;
constexpr int kAsce41Rounds = 100;
constexpr double kAsce41Tolerance = 1e-12; // of Pmax
constexpr Point kOrigin{0.0, 0.0};
constexpr const char* kNotFinite = "The result is not a finite number.";
// Rounding leaves results that are exact in exact arithmetic (a yield at Du, a discriminant of 0) off by
// about 1e-13 relative; beyond this they are real.
constexpr double kRoundingTolerance = 1e-12;

// The point the five definitions share: where the curve has failed, and the energy absorbed up to there.
struct Ultimate {
    double disp = 0.0;   // Du
    double load = 0.0;   // Vd
    double energy = 0.0; // A
    bool found = false;
};

Ultimate findUltimate(const PeakedCurve& curve, const RisingPart& rising) {
    Ultimate ultimate;
    const double ultimateLoad = kUltimateLoadRatio * curve.peak().y;
    if (const auto drop = curve.drop(ultimateLoad)) {
        ultimate = {*drop, ultimateLoad, 0.0, true};
    } else {
        const Point& last = curve.points().back();
        ultimate = {last.x, last.y, 0.0, false};
    }
    ultimate.energy = rising.largestX <= ultimate.disp
                          ? curve.areaUpTo(ultimate.disp, curve.peakIndex(), rising.wholeTrapezoids)
                          : curve.areaUpTo(ultimate.disp);
    return ultimate;
}

// The EN 12512 first line's slope through the curve at 0.1 and 0.4 Pmax and the second line's, a sixth
// of it; or why there are none.
struct En12512Slopes {
    double k1 = 0.0;
    double k2 = 0.0;
    std::string note;
};

En12512Slopes en12512Slopes(std::optional<double> x10, std::optional<double> x40, double peakLoad) {
    if (!x10 || !x40)
        return {0.0, 0.0, "The curve does not rise to 10% and to 40% of the largest load before the peak."};
    if (*x40 <= *x10)
        return {0.0, 0.0, "The curve rises to 40% of the largest load no later than to 10% of it."};
    const double k1 = 0.3 * peakLoad / (*x40 - *x10);
    return {k1, k1 / 6.0, {}};
}

// Everything the definitions read off the curve, so that each large read happens once.
struct Readings {
    const PeakedCurve& curve;
    double peakLoad;
    std::optional<double> x10; // where the curve rises to 0.1 Pmax
    std::optional<double> x40; // and to 0.4 Pmax
    En12512Slopes en12512;
    RisingPart rising; // its tangent at the EN 12512 k2
    Ultimate ultimate;
};

StandardYield noResult(std::string note) {
    return {std::nullopt, std::move(note), {}};
}

StandardYield finish(double yieldLoad, double yieldDisp, double stiffness, const Ultimate& ultimate,
                     StandardConstruction construction) {
    StandardYieldValues values{yieldLoad, yieldDisp, ultimate.disp / yieldDisp, stiffness};
    if (values.yieldDisp <= 0.0)
        return noResult("The yield displacement is not above zero.");
    if (!std::isfinite(values.yieldLoad) || !std::isfinite(values.yieldDisp) || !std::isfinite(values.ductility) ||
        !std::isfinite(values.stiffness))
        return noResult(kNotFinite);
    // A ductility below 1 describes no real yielding.
    if (values.yieldDisp - ultimate.disp > kRoundingTolerance * std::abs(ultimate.disp))
        return noResult("the yield displacement lies beyond the ultimate displacement");
    values.ductility = std::max(values.ductility, 1.0);
    return {values, {}, std::move(construction)};
}

// Where the curve first reaches a load level before the peak, provided that lies beyond the origin (the
// secants built on it start there); otherwise the note why not.
struct LevelReached {
    std::optional<double> disp;
    std::string note;
};

LevelReached beyondOrigin(std::optional<double> disp, const std::string& levelName) {
    if (!disp)
        return {std::nullopt, "The curve does not rise to " + levelName + " before the peak."};
    if (*disp <= 0.0)
        return {std::nullopt, "The curve rises to " + levelName + " at a displacement that is not above zero."};
    return {disp, {}};
}

// Elastic–perfectly-plastic curve on the secant at 0.4 Pmax enclosing the area A up to Du.
StandardYield eeepAstmE2126(const Readings& r) {
    const double level = 0.4 * r.peakLoad;
    const LevelReached x04 = beyondOrigin(r.x40, "40% of the largest load");
    if (!x04.disp)
        return noResult(x04.note);
    const double k = level / *x04.disp;
    const double du = r.ultimate.disp;
    double discriminant = du * du - 2.0 * r.ultimate.energy / k;
    // On a straight envelope the plateau starts at Du itself.
    if (std::abs(discriminant) <= kRoundingTolerance * du * du)
        discriminant = 0.0;
    // A plateau at Du cannot enclose A when the discriminant is negative; a NaN one is no such case and
    // surfaces as a result that is not finite.
    const bool enclosed = !(discriminant < 0.0);
    const double dy = enclosed ? du - std::sqrt(discriminant) : 0.85 * r.peakLoad / k;
    const double py = enclosed ? k * dy : 0.85 * r.peakLoad;
    return finish(py, dy, k, r.ultimate, {{kOrigin, {dy, py}, {du, py}}, {{*x04.disp, level}}, {}});
}

// The first line through the curve at 0.1 and 0.4 Pmax, the second the tangent to the curve of a sixth of
// its slope; yield where they meet.
StandardYield bilinearEn12512(const Readings& r) {
    if (!r.en12512.note.empty())
        return noResult(r.en12512.note);
    const double k1 = r.en12512.k1;
    const double k2 = r.en12512.k2;
    const double x10 = *r.x10;
    const double c = r.rising.intercept;
    const double dy = (c - 0.1 * r.peakLoad + k1 * x10) / (k1 - k2);
    const double py = k2 * dy + c;
    const Point foot{x10 - 0.1 * r.peakLoad / k1, 0.0};
    const double du = r.ultimate.disp;
    return finish(py, dy, k1, r.ultimate,
                  {{foot, {dy, py}, {du, k2 * du + c}},
                   {{x10, 0.1 * r.peakLoad}, {*r.x40, 0.4 * r.peakLoad}},
                   {r.curve.points()[r.rising.touching], {dy, py}}});
}

// Bilinear curve through (Du, Vd) enclosing the area A, its first branch the secant at 0.6 Vy: Vy is found
// by fixed-point rounds, capped at Pmax.
StandardYield bilinearAsce41(const Readings& r) {
    const Ultimate& u = r.ultimate;
    // The curve is read at 0.6 Vy every round and once more at the settled Vy; a level read last time is
    // not read again (a Vy capped at Pmax settles at once, on the level just read).
    double readLevel = std::numeric_limits<double>::quiet_NaN();
    LevelReached reading;
    auto secantAt = [&](double vy) -> const LevelReached& {
        const double level = 0.6 * vy;
        if (level != readLevel) {
            reading = beyondOrigin(r.curve.rise(level), "60% of the yield load");
            readLevel = level;
        }
        return reading;
    };

    double vy = r.peakLoad;
    bool settled = false;
    for (int round = 0; round < kAsce41Rounds && !settled; ++round) {
        const LevelReached& x60 = secantAt(vy);
        if (!x60.disp)
            return noResult(x60.note);
        const double ke = 0.6 * vy / *x60.disp;
        const double d = u.disp - u.load / ke;
        if (d <= 0.0)
            return noResult("The ultimate displacement is not beyond the elastic displacement of the ultimate load.");
        const double vn = std::min((2.0 * u.energy - u.load * u.disp) / d, r.peakLoad);
        if (vn <= 0.0)
            return noResult("The equal-area yield load is not above zero.");
        if (!std::isfinite(vn))
            return noResult(kNotFinite);
        settled = std::abs(vn - vy) <= kAsce41Tolerance * r.peakLoad;
        vy = vn;
    }
    if (!settled)
        return noResult("The yield load does not settle within 100 rounds.");
    // The settled Vy may differ by up to the tolerance from the one the last round read the curve at, so
    // the secant is read at it again and may, at the very edge, no longer exist.
    const LevelReached& x60 = secantAt(vy);
    if (!x60.disp)
        return noResult(x60.note);
    const double ke = 0.6 * vy / *x60.disp;
    const double dy = vy / ke;
    return finish(vy, dy, ke, u, {{kOrigin, {dy, vy}, {u.disp, u.load}}, {{*x60.disp, 0.6 * vy}}, {}});
}

// The N2 idealisation: elastic–perfectly-plastic at Pmax enclosing the area A up to Du.
StandardYield elastoPlasticEn1998(const Readings& r) {
    const Ultimate& u = r.ultimate;
    const double dy = 2.0 * (u.disp - u.energy / r.peakLoad);
    return finish(r.peakLoad, dy, r.peakLoad / dy, u, {{kOrigin, {dy, r.peakLoad}, {u.disp, r.peakLoad}}, {}, {}});
}

// The point up to the peak farthest above the chord from the origin to the peak; the peak itself when
// none lies above it.
StandardYield farthestPoint(const Readings& r) {
    const Point& peak = r.curve.peak();
    const Point& yield = r.rising.aboveChord > 0.0 ? r.curve.points()[r.rising.farthest] : peak;
    return finish(yield.y, yield.x, yield.y / yield.x, r.ultimate, {{kOrigin, yield, peak}, {}, {kOrigin, peak}});
}

StandardYieldResults withoutResults(const std::string& note) {
    StandardYieldResults results;
    results.note = note;
    for (StandardYield& definition : results.definitions)
        definition = noResult(note);
    return results;
}

} // namespace

StandardYieldResults computeStandardYields(Curve curve) {
    if (curve.size() < 2)
        return withoutResults("The curve has fewer than two points.");
    const PeakedCurve peaked(curve);
    if (!(peaked.peak().y > 0.0))
        return withoutResults("The largest load is not above zero.");
    if (peaked.peakIndex() == 0)
        return withoutResults("The largest load is at the first point.");

    const double peakLoad = peaked.peak().y;
    const std::optional<double> x10 = peaked.rise(0.1 * peakLoad);
    const std::optional<double> x40 = peaked.rise(0.4 * peakLoad);
    const En12512Slopes en12512 = en12512Slopes(x10, x40, peakLoad);
    // Without an EN 12512 slope the tangent read alongside is simply not used.
    const RisingPart rising = peaked.risingPart(en12512.k2);
    const Readings readings{peaked, peakLoad, x10, x40, en12512, rising, findUltimate(peaked, rising)};

    StandardYieldResults results;
    results.ultimateDisp = readings.ultimate.disp;
    results.ultimateLoad = readings.ultimate.load;
    results.ultimateFound = readings.ultimate.found;
    results.energy = readings.ultimate.energy;

    using enum StandardDefinition;
    auto set = [&](StandardDefinition definition, StandardYield yield) {
        results.definitions[static_cast<std::size_t>(definition)] = std::move(yield);
    };
    set(EeepAstmE2126, eeepAstmE2126(readings));
    set(BilinearEn12512, bilinearEn12512(readings));
    set(BilinearAsce41, bilinearAsce41(readings));
    set(ElastoPlasticEn1998, elastoPlasticEn1998(readings));
    set(FarthestPoint, farthestPoint(readings));
    return results;
}

} // namespace quarvex
