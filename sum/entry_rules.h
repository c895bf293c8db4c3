// Which names in a checksum list are never opened. A list comes from
// anywhere; a line naming a device, a pipe or a share on some other computer
// must not make --check wait for ever, read without end, or hand the user's
// Windows credentials to a server the list chose.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ondrix {

// Whether names are read the Windows way (backslashes and slashes separate
// folders, "\\host\share" is a network path, "CON" is the console). True in
// the Windows build; the rules are plain text and are tested natively too.
#ifdef _WIN32
inline constexpr bool kWindowsNames = true;
#else
inline constexpr bool kWindowsNames = false;
#endif

// The reason `entry`, a name in the list `list_name` ("-" for standard
// input), is refused before anything is opened, or nothing when it may be
// opened. With Windows names: a device ("CON", "nul.txt", "COM1", "\\.\...",
// "\\?\...") is "not a regular file"; a network path ("\\host\share\..." or
// "//host/share/...") is refused unless the list lies on that same host and
// share. Without Windows names nothing is refused here: the opener sees what
// the name is.
std::optional<std::string> RefusedListEntry(std::string_view entry, std::string_view list_name,
                                            bool windows_names);

// The reason a list entry that is not a regular file gets.
inline constexpr std::string_view kNotRegularFile = "not a regular file";

}  // namespace ondrix
