#pragma once
// The one error a package load ends with. Its text names what is wrong and where: the file in
// the archive, the symbol and the field, so that whoever made the package can fix it.

#include <stdexcept>
#include <string>

namespace rt {

class PackageError : public std::runtime_error {
public:
    explicit PackageError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace rt
