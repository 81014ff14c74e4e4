#pragma once

#include <string>
#include <string_view>

// The man page and the manual's page on the command line, both made from the option table.
namespace quarvex {

// The man page in roff, for the given version ("2019.03.08", which also dates it).
std::string manPage(std::string_view version);

// The manual's page on the command line, as HTML that a plain rich-text viewer shows.
std::string commandLineHtml();

} // namespace quarvex
