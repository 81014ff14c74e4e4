/*
 * Implements the server's objects from the application down to the chart shape. Each is a light
 * handle, mostly made anew for each call, that shares the application state and the workbook model
 * through shared pointers, so two handles on one sheet see the same data. A client goes from
 * Workbooks.Add through Sheets and Cells or Shapes, and its writes change only the model in
 * memory. Files are written in clientFinished, and only for a visible application. Select on a
 * shape sets the active chart that the application's ActiveChart later returns.
 */
#include "excel/server_objects.h"

#include "excel/object_model_constants.h"
#include "excel/xlsx_writer.h"
#include "platform/errors.h"
#include "platform/grouped_number.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace quarvex::excel {

namespace {

constexpr std::size_t kMaxCellTextLength = 32767;

// A folder of its own for each shown workbook, so that the file keeps the workbook's plain name.
std::string newShowFolder(const std::string& parent) {
    // An empty setting means the system's temporary folder.
    const std::string base = parent.empty() ? std::filesystem::temp_directory_path().string() : parent;
    std::string pattern = base + "/quarvex-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy; the pattern
    // itself stays intact for the error message.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        throw fileCreateError(pattern, errno);
    return buffer.data();
}

// Turns a client's value into cell content. Text that reads as a finite number in the given format
// is stored as that number, so a client that writes such a text reads a number back.
CellValue cellValueFrom(const Variant& value, const NumberFormat& format) {
    switch (value.type()) {
    case VarType::Empty:
        return std::monostate{};
    case VarType::Bool:
        return value.toBool();
    case VarType::Text: {
        const std::string& text = *value.as<std::string>();
        // Empty text leaves the cell without content, just as an Empty value does.
        if (text.empty())
            return std::monostate{};
        if (text.size() > kMaxCellTextLength)
            refuse("A cell holds at most " + withThousandsSeparators(kMaxCellTextLength) + " characters");
        // Text that parses to an infinity or NaN stays text, so no such number enters a cell this
        // way.
        if (const auto number = tryStrToFloat(text, format); number && std::isfinite(*number))
            return *number;
        return text;
    }
    case VarType::Object:
        throw typeMismatchError("an object cannot be a cell's value");
    // The remaining types are stored as doubles, so an integer 7 becomes 7.0.
    default:
        return value.toDouble();
    }
}

void checkBounds(std::string_view what, std::int32_t value, std::int32_t highest) {
    if (value < 1 || value > highest)
        refuse("Cells: the " + std::string(what) + " " + std::to_string(value) + " is outside 1 to " +
               withThousandsSeparators(highest));
}

double nonNegative(std::string_view property, const Variant& value) {
    const double number = value.toDouble();
    // The negated comparison also catches NaN, for which number >= 0.0 is false; isfinite then
    // stops positive infinity.
    if (!(number >= 0.0) || !std::isfinite(number))
        refuse("The shape's " + std::string(property) + " must be a number of points not below 0");
    return number;
}

// Where a chart goes when AddChart2 is not told: the top left corner, at the size a new chart has.
constexpr double kDefaultChartWidth = 360.0;
constexpr double kDefaultChartHeight = 216.0;

bool isScatterType(std::int32_t type) {
    return type == xlXYScatter || (type >= xlXYScatterSmooth && type <= xlXYScatterLinesNoMarkers);
}

} // namespace

// Application

ApplicationObject::ApplicationObject(SpreadsheetServerSettings settings)
    : state_(std::make_shared<ApplicationState>()) {
    state_->settings = std::move(settings);
}

// The position in this table is the member's id, so Application is 0 and ActiveChart is 3. The
// table is static because the returned span points into it. A form left null in an entry makes
// invoke raise WrongForm.
std::span<const ApplicationObject::Member> ApplicationObject::members() {
    static const Member table[] = {
        {"Application", &ApplicationObject::application},
        {"Visible", &ApplicationObject::visible, &ApplicationObject::setVisible},
        {"Workbooks", &ApplicationObject::workbooks},
        {"ActiveChart", &ApplicationObject::activeChart},
    };
    return table;
}

Variant ApplicationObject::application(const Arguments& arguments) {
    arguments.expect(0, 0);
    // Hands out this same object and not a copy; shared_from_this needs the application to be
    // owned by a shared_ptr already.
    return Variant(std::shared_ptr<AutomationObject>(shared_from_this()));
}

Variant ApplicationObject::visible(const Arguments& arguments) {
    arguments.expect(0, 0);
    return state_->visible;
}

void ApplicationObject::setVisible(const Arguments& arguments, const Variant& value) {
    // The new value is not counted here: invoke splits it from the arguments before the call.
    arguments.expect(0, 0);
    // Only records the wish; nothing is shown before clientFinished.
    state_->visible = value.toBool();
}

Variant ApplicationObject::workbooks(const Arguments& arguments) {
    arguments.expect(0, 0);
    return makeObject<WorkbooksObject>(state_);
}

Variant ApplicationObject::activeChart(const Arguments& arguments) {
    arguments.expect(0, 0);
    // With no chart selected yet the client gets an Empty value, not an error.
    if (!state_->activeChart)
        return {};
    return makeObject<ChartObject>(state_->activeChartBook, state_->activeChart);
}

void ApplicationObject::clientFinished() {
    // The counter stays put here, so workbooks made while hidden are still shown if a later call
    // finds the application visible.
    if (!state_->visible || !state_->settings.openWithDesktop)
        return;
    // The counter moves on only after a book is both written and opened. If either step throws,
    // the next call starts again at that book, in a new folder. Books already shown are skipped,
    // so later changes to them are not written out.
    for (; state_->workbooksShown < state_->workbooks.size(); ++state_->workbooksShown) {
        const Workbook& book = *state_->workbooks[state_->workbooksShown];
        const std::string path = newShowFolder(state_->settings.temporaryFolder) + "/" + book.name + ".xlsx";
        writeWorkbookFile(book, path);
        state_->settings.openWithDesktop(path);
    }
}

// Workbooks

std::span<const WorkbooksObject::Member> WorkbooksObject::members() {
    static const Member table[] = {
        {"Add", nullptr, nullptr, &WorkbooksObject::add},
        {"Count", &WorkbooksObject::count},
    };
    return table;
}

Variant WorkbooksObject::add(const Arguments& arguments) {
    arguments.expect(0, 0);
    auto book = std::make_shared<Workbook>();
    // The counter is raised before use, so the first workbook is Book1.
    book->name = "Book" + std::to_string(++state_->workbooksCreated);
    book->sheets.push_back(std::make_shared<Worksheet>(Worksheet{"Sheet1", {}, {}}));
    // The state shares ownership, so the workbook lives on until clientFinished even if the client
    // drops its handle.
    state_->workbooks.push_back(book);
    return makeObject<WorkbookObject>(state_, std::move(book));
}

Variant WorkbooksObject::count(const Arguments& arguments) {
    arguments.expect(0, 0);
    return static_cast<std::int32_t>(state_->workbooks.size());
}

// Workbook and its sheets

std::span<const WorkbookObject::Member> WorkbookObject::members() {
    static const Member table[] = {
        {"Sheets", &WorkbookObject::sheets},
        {"Worksheets", &WorkbookObject::sheets},
        {"Name", &WorkbookObject::name},
    };
    return table;
}

Variant WorkbookObject::sheets(const Arguments& arguments) {
    arguments.expect(0, 1);
    // Sheets(1) is answered directly as Sheets.Item(1). A local object will do, because the
    // worksheet handle made by item gets the state and book themselves and does not refer back to
    // it.
    SheetsObject sheets(state_, book_);
    if (arguments.size() == 1)
        return sheets.item(arguments);
    return makeObject<SheetsObject>(state_, book_);
}

Variant WorkbookObject::name(const Arguments& arguments) {
    arguments.expect(0, 0);
    return book_->name;
}

std::span<const SheetsObject::Member> SheetsObject::members() {
    // Item is listed both as a property and as a method, so either call form reaches the same
    // code.
    static const Member table[] = {
        {"Item", &SheetsObject::item, nullptr, &SheetsObject::item},
        {"Count", &SheetsObject::count},
    };
    return table;
}

Variant SheetsObject::item(const Arguments& arguments) {
    arguments.expect(1, 1);
    std::shared_ptr<Worksheet> sheet;
    // The type of the argument decides: the text "2" looks for a sheet named 2, while the number 2
    // takes the second sheet.
    if (const auto* name = arguments[0].as<std::string>()) {
        sheet = book_->sheet(*name);
        if (!sheet)
            refuse("The workbook has no sheet named \"" + *name + "\"");
    } else {
        const std::int32_t index = arguments.int32(0);
        // The test for values below 1 comes first, so the cast never sees a negative index.
        if (index < 1 || static_cast<std::size_t>(index) > book_->sheets.size())
            refuse("The workbook has no sheet number " + std::to_string(index));
        sheet = book_->sheets[static_cast<std::size_t>(index - 1)];
    }
    return makeObject<WorksheetObject>(state_, book_, std::move(sheet));
}

Variant SheetsObject::count(const Arguments& arguments) {
    arguments.expect(0, 0);
    return static_cast<std::int32_t>(book_->sheets.size());
}

// Worksheet and cells

std::span<const WorksheetObject::Member> WorksheetObject::members() {
    static const Member table[] = {
        {"Cells", &WorksheetObject::cells},
        {"Shapes", &WorksheetObject::shapes},
        {"Name", &WorksheetObject::name},
    };
    return table;
}

Variant WorksheetObject::cells(const Arguments& arguments) {
    arguments.expect(2, 2);
    const std::int32_t row = arguments.int32(0);
    const std::int32_t column = arguments.int32(1);
    // Left and Top compute straight from the row and column, so both must be settled before the
    // RangeObject is made. Making it stores nothing in the sheet.
    checkBounds("row", row, kMaxRows);
    checkBounds("column", column, kMaxColumns);
    return makeObject<RangeObject>(state_, sheet_, row, column);
}

Variant WorksheetObject::shapes(const Arguments& arguments) {
    arguments.expect(0, 0);
    return makeObject<ShapesObject>(state_, book_, sheet_);
}

Variant WorksheetObject::name(const Arguments& arguments) {
    arguments.expect(0, 0);
    return sheet_->name;
}

std::span<const RangeObject::Member> RangeObject::members() {
    static const Member table[] = {
        {"Value", &RangeObject::value, &RangeObject::setValue},
        {"Left", &RangeObject::left},
        {"Top", &RangeObject::top},
        {"Row", &RangeObject::row},
        {"Column", &RangeObject::column},
    };
    return table;
}

Variant RangeObject::value(const Arguments& arguments) {
    arguments.expect(0, 0);
    const CellValue* cell = sheet_->cell(row_, column_);
    // A cell never stored and one stored without content both read as Empty.
    if (cell == nullptr)
        return {};
    return std::visit(
        [](const auto& content) -> Variant {
            if constexpr (std::is_same_v<std::decay_t<decltype(content)>, std::monostate>)
                return {};
            else
                return content;
        },
        *cell);
}

void RangeObject::setValue(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    // The conversion finishes before setCell runs, so a refused value leaves the old content in
    // place.
    sheet_->setCell(row_, column_, cellValueFrom(value, state_->settings.numberFormat));
}

// Every column has the standard width and every row the standard height: nothing changes them.
Variant RangeObject::left(const Arguments& arguments) {
    arguments.expect(0, 0);
    // Counts the columns to the left: column 1 starts at 0 and column 3 after two widths.
    return (column_ - 1) * kStandardColumnWidthPoints;
}

Variant RangeObject::top(const Arguments& arguments) {
    arguments.expect(0, 0);
    return (row_ - 1) * kStandardRowHeightPoints;
}

Variant RangeObject::row(const Arguments& arguments) {
    arguments.expect(0, 0);
    return row_;
}

Variant RangeObject::column(const Arguments& arguments) {
    arguments.expect(0, 0);
    return column_;
}

// Shapes

std::span<const ShapesObject::Member> ShapesObject::members() {
    static const Member table[] = {
        {"AddChart2", nullptr, nullptr, &ShapesObject::addChart2},
        {"Count", &ShapesObject::count},
    };
    return table;
}

Variant ShapesObject::addChart2(const Arguments& arguments) {
    // Style, type, left, top, width, height, and a layout flag that changes nothing here.
    arguments.expect(2, 7);
    // An argument counts as given only when it is present and not Empty, so a client can skip one
    // in the middle by passing Empty.
    const auto given = [&](std::size_t i) { return i < arguments.size() && !arguments[i].isEmpty(); };
    const std::int32_t type = arguments.int32(1);
    if (!isScatterType(type))
        refuse("AddChart2: this server makes scatter charts only (types -4169 and 72 to 75), not type " +
               std::to_string(type));
    auto chart = std::make_shared<Chart>();
    // -1 records that no style was given.
    chart->style = given(0) ? arguments.int32(0) : -1;
    chart->type = type;
    auto shape = std::make_shared<ChartShape>();
    // The chart is not in the list yet, hence the + 1: the third chart on a sheet is "Chart 3".
    shape->name = "Chart " + std::to_string(sheet_->charts.size() + 1);
    shape->left = given(2) ? nonNegative("Left", arguments[2]) : 0.0;
    shape->top = given(3) ? nonNegative("Top", arguments[3]) : 0.0;
    shape->width = given(4) ? nonNegative("Width", arguments[4]) : kDefaultChartWidth;
    shape->height = given(5) ? nonNegative("Height", arguments[5]) : kDefaultChartHeight;
    shape->chart = std::move(chart);
    // Added only after all conversions and checks have passed, so a refused call leaves the sheet
    // unchanged.
    sheet_->charts.push_back(shape);
    return makeObject<ShapeObject>(state_, book_, std::move(shape));
}

Variant ShapesObject::count(const Arguments& arguments) {
    arguments.expect(0, 0);
    return static_cast<std::int32_t>(sheet_->charts.size());
}

std::span<const ShapeObject::Member> ShapeObject::members() {
    static const Member table[] = {
        {"Left", &ShapeObject::left, &ShapeObject::setLeft},
        {"Top", &ShapeObject::top, &ShapeObject::setTop},
        {"Width", &ShapeObject::width, &ShapeObject::setWidth},
        {"Height", &ShapeObject::height, &ShapeObject::setHeight},
        {"Name", &ShapeObject::name},
        {"Select", nullptr, nullptr, &ShapeObject::select},
        {"Chart", &ShapeObject::chart},
    };
    return table;
}

void ShapeObject::setLeft(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    // The check runs before the assignment, so a refused number keeps the old position; the other
    // three setters work the same way.
    shape_->left = nonNegative("Left", value);
}

void ShapeObject::setTop(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    shape_->top = nonNegative("Top", value);
}

void ShapeObject::setWidth(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    shape_->width = nonNegative("Width", value);
}

void ShapeObject::setHeight(const Arguments& arguments, const Variant& value) {
    arguments.expect(0, 0);
    shape_->height = nonNegative("Height", value);
}

Variant ShapeObject::select(const Arguments& arguments) {
    // One optional argument is accepted and has no effect.
    arguments.expect(0, 1);
    state_->activeChart = shape_->chart;
    // The book is kept along with the chart because ActiveChart needs both to make its
    // ChartObject. The two must change together.
    state_->activeChartBook = book_;
    return {};
}

Variant ShapeObject::chart(const Arguments& arguments) {
    arguments.expect(0, 0);
    // Shares the shape's own chart, so changes made through this handle also show through
    // ActiveChart once the shape is selected.
    return makeObject<ChartObject>(book_, shape_->chart);
}

} // namespace quarvex::excel
