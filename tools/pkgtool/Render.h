#pragma once
// pkgtool render: draws the root of a package at one frame into a PNG file.

#include <string>

namespace rt {
class Package;
}

namespace pkgtool {

struct RenderRequest {
    std::string package;
    std::string output;
    int frame = 1;
    int width = 1334; // the design space of the app
    int height = 750;
};

bool renderRoot(rt::Package& package, const RenderRequest& req, std::string& error);

} // namespace pkgtool
