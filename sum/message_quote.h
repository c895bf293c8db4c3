// File names inside messages, quoted the way GNU tools quote them, so that a
// name with a space, a colon or a line break still reads as one name and
// scripts that compare our messages with theirs see the same text.
#pragma once

#include <string>
#include <string_view>

namespace ondrix {

// `name` as is when it needs no quoting; otherwise in single quotes (an
// inner quote as '\'', a control character as $'\n' between quoted runs), or
// in double quotes when a single quote is its only awkward character.
std::string QuoteNameForMessage(std::string_view name);

// A name on a result line, shown so that a terminal acts on none of its
// bytes: a name with a control character (a line break, CR, ESC, DEL, a C1
// control or a stray byte that a terminal may read as one) gets the escaped
// form GNU tools use for names: the line starts with a backslash, the name's
// backslashes are doubled and each control character is written as `ls -b`
// writes it (\n, \r, \t, \033, \302\233). Other names are
// shown as they are.
std::string NameForResultLine(std::string_view name);

}  // namespace ondrix
