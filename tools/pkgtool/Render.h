#pragma once
// pkgtool render: draws the root of a package at one frame into a PNG file, the app's design
// space of 1334 x 750 units fitted into the image on a white ground.

#include <string>

namespace rt {
class Package;
}

namespace pkgtool {

struct RenderRequest {
    std::string package;
    std::string output;
    int frame = 1;
    int width = 1334;
    int height = 750;
};

bool renderRoot(rt::Package& package, const RenderRequest& req, std::string& error);

} // namespace pkgtool
