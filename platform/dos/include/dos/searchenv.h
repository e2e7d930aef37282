// The run-time library's search for a file along a list of directories held
// in an environment variable, as a program looks for its configuration
// along PATH.
#pragma once

#include <string>

namespace dos {

// Looks for the file `name` in the current directory and then in each
// directory of the environment variable `varname`, in order, and gives the
// full path of the first one found; the empty text when none holds it.
//
// On this host the list is separated by ':' as the host's PATH is, an empty
// entry standing for the current directory; the name is found whatever the
// letter case of the file that holds it, and the path given is that file's
// real name.  Directories are not files and are passed over.
std::string _searchenv(const std::string& name, const char* varname);

}  // namespace dos
