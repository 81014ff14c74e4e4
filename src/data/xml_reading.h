#pragma once

#include <orcus/sax_parser.hpp>

#include <string>
#include <string_view>
#include <vector>

// The parts of a workbook are XML; their readers see elements by local name, whatever prefix a writer
// chose for the namespace ("x:c" and "c" alike), and never expand a declared entity.
namespace quarvex {

// The attributes of one element, by local name.
class XmlAttributes {
public:
    // The value of the attribute of that local name; empty when there is none.
    std::string_view operator[](std::string_view name) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (entries_[i].name == name)
                return entries_[i].value;
        return {};
    }

    void add(std::string_view name, std::string_view value) {
        if (count_ == entries_.size())
            entries_.emplace_back();
        // Assigned into strings kept from earlier elements, so that a sheet of a million cells does not
        // allocate for each.
        entries_[count_].name.assign(name);
        entries_[count_].value.assign(value);
        ++count_;
    }
    void clear() { count_ = 0; }

private:
    struct Entry {
        std::string name;
        std::string value;
    };
    std::vector<Entry> entries_;
    std::size_t count_ = 0;
};

namespace detail {

// liborcus's parser hands the attributes over before their element.
template <typename Reader> class XmlEvents {
public:
    explicit XmlEvents(Reader& reader) : reader_(reader) {}

    void doctype(const orcus::sax::doctype_declaration&) {}
    void start_declaration(std::string_view) { declaration_ = true; }
    void end_declaration(std::string_view) {
        declaration_ = false;
        attributes_.clear();
    }
    void attribute(const orcus::sax::parser_attribute& attribute) {
        if (!declaration_)
            attributes_.add(attribute.name, attribute.value);
    }
    void start_element(const orcus::sax::parser_element& element) {
        reader_.start(element.name, attributes_);
        attributes_.clear();
    }
    void end_element(const orcus::sax::parser_element& element) { reader_.end(element.name); }
    void characters(std::string_view text, bool) { reader_.text(text); }

private:
    Reader& reader_;
    XmlAttributes attributes_;
    bool declaration_ = false;
};

} // namespace detail

// Reads `xml` into `reader`, which has start(name, attributes), end(name) and text(characters), the
// characters with their references resolved. Throws a liborcus exception on XML that is not well formed.
template <typename Reader> void readXml(std::string_view xml, Reader& reader) {
    detail::XmlEvents<Reader> events(reader);
    orcus::sax_parser<detail::XmlEvents<Reader>> parser(xml.data(), xml.size(), events);
    parser.parse();
}

} // namespace quarvex
