/*
 * Serves the formatting that chart elements have in common: lines, fills, colours and font sizes.
 * A client goes from a format object to its line or fill and from there to the colour, each step
 * handing on a pointer into the same model object. Most settings are optional in the model:
 * getters report a default for an unset value without storing it, and setters store a value only
 * after testing it.
 */
#include "excel/server_objects.h"

#include "excel/theme_colours.h"

#include <cmath>

namespace quarvex::excel {

namespace {

// The limits are allowed values themselves. The refusal messages spell the numbers out, so a
// change here needs a change there.
constexpr double kMaxLineWeight = 1584.0;
constexpr double kMinFontSize = 1.0;
constexpr double kMaxFontSize = 409.0;
constexpr double kDefaultLineWeight = 0.75;
constexpr double kDefaultFontSize = 10.0;

} // namespace

std::span<const FormatObject::Member> FormatObject::members() {
    static const Member table[] = {
        {"Line", &FormatObject::line},
        {"Fill", &FormatObject::fill},
    };
    return table;
}

Variant FormatObject::line(const Arguments& arguments) {
    arguments.expect(0, 0);
    return makeObject<LineObject>(line_);
}

Variant FormatObject::fill(const Arguments& arguments) {
    arguments.expect(0, 0);
    // Null for an axis, whose format is built with a line only.
    if (!fill_)
        refuse("This chart element has no fill");
    return makeObject<FillObject>(fill_);
}

std::span<const LineObject::Member> LineObject::members() {
    static const Member table[] = {
        {"Visible", &LineObject::visible, &LineObject::setVisible},
        {"Weight", &LineObject::weight, &LineObject::setWeight},
        {"ForeColor", &LineObject::foreColor},
    };
    return table;
}

void LineObject::setVisible(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    line_->visible = value.toBool();
}

Variant LineObject::weight(const Arguments& arguments) {
    arguments.expect(0, 0);
    return line_->weight.value_or(kDefaultLineWeight);
}

void LineObject::setWeight(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    const double weight = value.toDouble();
    // Written as a negated "in range" so that NaN, for which each comparison is false, is refused
    // too. A weight of 0 passes.
    if (!(weight >= 0.0 && weight <= kMaxLineWeight))
        refuse("Weight: a line weight lies between 0 and 1584 points");
    line_->weight = weight;
}

Variant LineObject::foreColor(const Arguments& arguments) {
    arguments.expect(0, 0);
    return makeObject<ColorFormatObject>(partOf(line_, line_->colour));
}

std::span<const FillObject::Member> FillObject::members() {
    static const Member table[] = {
        {"Visible", &FillObject::visible, &FillObject::setVisible},
        {"ForeColor", &FillObject::foreColor},
    };
    return table;
}

void FillObject::setVisible(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    fill_->visible = value.toBool();
}

Variant FillObject::foreColor(const Arguments& arguments) {
    arguments.expect(0, 0);
    return makeObject<ColorFormatObject>(partOf(fill_, fill_->colour));
}

std::span<const ColorFormatObject::Member> ColorFormatObject::members() {
    static const Member table[] = {
        {"RGB", &ColorFormatObject::rgb, &ColorFormatObject::setRgb},
        {"ObjectThemeColor", &ColorFormatObject::objectThemeColor, &ColorFormatObject::setObjectThemeColor},
    };
    return table;
}

Variant ColorFormatObject::rgb(const Arguments& arguments) {
    arguments.expect(0, 0);
    // A theme colour takes precedence and is turned from its hex text into the packed number.
    // Reading the lookup's result untested relies on an index that themeColourHex knows, and
    // setObjectThemeColor stores no other.
    if (colour_->themeColour)
        return static_cast<std::int32_t>(hexToPacked(*themeColourHex(*colour_->themeColour)));
    return static_cast<std::int32_t>(colour_->rgb.value_or(0));
}

void ColorFormatObject::setRgb(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    const double packed = value.toDouble();
    // Read as a double so that a fraction such as 0.5 is seen and refused. The range test comes
    // before the cast, which needs a value that fits. Pure red is 255, and red with full green is
    // 255 + 256 * 255 = 65535.
    if (!(packed >= 0.0 && packed <= 0xFFFFFF) || packed != std::floor(packed))
        refuse("RGB: a colour is red + 256 green + 65536 blue, from 0 to 16777215");
    colour_->rgb = static_cast<std::uint32_t>(packed);
    // Without this the getter would go on reporting the old theme colour.
    colour_->themeColour.reset();
}

Variant ColorFormatObject::objectThemeColor(const Arguments& arguments) {
    arguments.expect(0, 0);
    // 0 means that no theme colour is chosen; it lies outside the accepted 1 to 16.
    return colour_->themeColour.value_or(0);
}

void ColorFormatObject::setObjectThemeColor(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    const std::int32_t index = value.toInt32();
    if (!themeColourHex(index))
        refuse("ObjectThemeColor: " + std::to_string(index) + " is not a theme colour (1 to 16)");
    colour_->themeColour = index;
    // Keeps at most one of the two choices set, as setRgb does from its side.
    colour_->rgb.reset();
}

std::span<const FontObject::Member> FontObject::members() {
    static const Member table[] = {
        {"Size", &FontObject::size, &FontObject::setSize},
    };
    return table;
}

Variant FontObject::size(const Arguments& arguments) {
    arguments.expect(0, 0);
    return font_->size.value_or(kDefaultFontSize);
}

void FontObject::setSize(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    const double size = value.toDouble();
    // Refuses NaN as well, by the same negated form as in setWeight. Fractions such as 10.5 pass.
    if (!(size >= kMinFontSize && size <= kMaxFontSize))
        refuse("Size: a font size lies between 1 and 409 points");
    font_->size = size;
}

} // namespace quarvex::excel
