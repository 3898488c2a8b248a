#pragma once
// Writes the sample course into the content folder: every lesson package, each loaded back with
// the runtime's loader before it is kept, then course.json, written last so that a server never
// reads a course.json whose files are not all there. Files go through a temporary name, so a
// reader never sees half a package.

#include <filesystem>
#include <ostream>
#include <string>

namespace content::course {

class CourseOutput {
public:
    // False, with `error` naming the package and what is wrong, when a package does not load or a
    // file cannot be written.
    static bool write(const std::filesystem::path& dir, std::ostream& log, std::string& error);
};

} // namespace content::course
