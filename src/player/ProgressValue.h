#pragma once
// The loading progress both package loaders report: bytes received over the file's size, as a
// whole per cent.

#include <optional>

namespace loading {

// L / T * 100 to the nearest whole number, halves upward (99.5 reads 100). Always 0 to 100: a
// size that is unknown reads 0 until the end (the last notice of a download states its size), a
// stated size of 0 reads 100, and more bytes than stated never read above 100.
int progressValue(double loaded, std::optional<double> total);

// The frame of the progress bar for a progress value: frame N shows N per cent, and the bar has
// no frame 0, so nothing outside 1 to 100 is ever asked of it.
int progressFrame(int value);

} // namespace loading
