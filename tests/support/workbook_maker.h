#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Workbooks made in the test that needs them: a zip of stored members, and the few parts liborcus needs of
// an .xlsx or an .ods around a sheet's XML.
namespace quarvex::testing_support {

using ZipMember = std::pair<std::string, std::string>; // name, bytes

inline std::uint32_t crc32Of(const std::string& bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

inline void putLittle(std::string& out, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The members stored as they are, in order, with a central directory; `claimed` overrides the unpacked
// size the directory states for the member of that index.
inline std::string zipOf(const std::vector<ZipMember>& members,
                         std::vector<std::pair<std::size_t, std::uint32_t>> claimed = {}) {
    std::string zip;
    std::string directory;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto& [name, bytes] = members[i];
        const std::uint32_t crc = crc32Of(bytes);
        const auto size = static_cast<std::uint32_t>(bytes.size());
        std::uint32_t stated = size;
        for (const auto& [index, claim] : claimed)
            if (index == i)
                stated = claim;
        const auto offset = static_cast<std::uint32_t>(zip.size());
        zip += "PK\x03\x04";
        putLittle(zip, 20, 2); // version needed
        putLittle(zip, 0, 2);  // flags
        putLittle(zip, 0, 2);  // stored
        putLittle(zip, 0, 4);  // time and date
        putLittle(zip, crc, 4);
        putLittle(zip, size, 4);
        putLittle(zip, size, 4);
        putLittle(zip, static_cast<std::uint32_t>(name.size()), 2);
        putLittle(zip, 0, 2);
        zip += name;
        zip += bytes;
        directory += "PK\x01\x02";
        putLittle(directory, 20, 2); // version made by
        putLittle(directory, 20, 2);
        putLittle(directory, 0, 2);
        putLittle(directory, 0, 2);
        putLittle(directory, 0, 4);
        putLittle(directory, crc, 4);
        putLittle(directory, size, 4);
        putLittle(directory, stated, 4);
        putLittle(directory, static_cast<std::uint32_t>(name.size()), 2);
        putLittle(directory, 0, 2); // extra
        putLittle(directory, 0, 2); // comment
        putLittle(directory, 0, 2); // disk
        putLittle(directory, 0, 2); // internal attributes
        putLittle(directory, 0, 4); // external attributes
        putLittle(directory, offset, 4);
        directory += name;
    }
    const auto directoryAt = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    zip += "PK\x05\x06";
    putLittle(zip, 0, 2);
    putLittle(zip, 0, 2);
    putLittle(zip, static_cast<std::uint32_t>(members.size()), 2);
    putLittle(zip, static_cast<std::uint32_t>(members.size()), 2);
    putLittle(zip, static_cast<std::uint32_t>(directory.size()), 4);
    putLittle(zip, directoryAt, 4);
    putLittle(zip, 0, 2);
    return zip;
}

// The parts of an .xlsx of one sheet named "Record": `sheetData` goes between <sheetData> and its end, and
// the cells name `strings` by index. Further members follow the workbook's own.
inline std::vector<ZipMember> xlsxMembers(const std::string& sheetData, const std::vector<std::string>& strings) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::string shared = head + "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (const std::string& s : strings)
        shared += "<si><t>" + s + "</t></si>";
    shared += "</sst>";
    return {
        {"[Content_Types].xml",
         head + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/xl/workbook.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                "<Override PartName=\"/xl/sharedStrings.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
                "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                "</Types>"},
        {"_rels/.rels", head +
                            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"" +
                            relationships + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", head +
                                "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                "xmlns:r=\"" +
                                relationships +
                                "\"><sheets><sheet name=\"Record\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         head +
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"" +
             relationships + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
             relationships + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml", shared},
        {"xl/worksheets/sheet1.xml",
         head + "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
             sheetData + "</sheetData></worksheet>"},
    };
}

// The parts of an .ods of the tables given by name, each holding the XML of its table rows.
inline std::vector<ZipMember> odsTablesMembers(const std::vector<std::pair<std::string, std::string>>& tables) {
    std::string body;
    for (const auto& [name, rows] : tables)
        body += "<table:table table:name=\"" + name + "\">" + rows + "</table:table>";
    return {
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
        {"content.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
                        "<office:body><office:spreadsheet>" +
                            body + "</office:spreadsheet></office:body></office:document-content>"},
    };
}

// The parts of an .ods of one table named "Record" holding `rows`, the XML of its table rows.
inline std::vector<ZipMember> odsMembers(const std::string& rows) {
    return odsTablesMembers({{"Record", rows}});
}

// The XML of a table row of text cells and of one of numbers.
inline std::string odsTextRow(const std::vector<std::string>& texts) {
    std::string row = "<table:table-row>";
    for (const std::string& text : texts)
        row += "<table:table-cell office:value-type=\"string\"><text:p>" + text + "</text:p></table:table-cell>";
    return row + "</table:table-row>";
}
inline std::string odsNumberRow(const std::vector<double>& numbers) {
    std::string row = "<table:table-row>";
    for (const double number : numbers)
        row += "<table:table-cell office:value-type=\"float\" office:value=\"" + std::to_string(number) + "\"/>";
    return row + "</table:table-row>";
}

} // namespace quarvex::testing_support
