#pragma once
// BitmapHitTestPlus: does a dragged tile lie on a box by the pixels both of them paint, rather
// than by their bounding rectangles?
//
// Both objects are drawn, tinted blue 15 and scaled down by a sampling scale, into a small
// offscreen bitmap, the second one added onto the first; a pixel where both painted ends up
// opaque with blue above 15. When only a few such pixels turn up at a coarse scale, the test
// zooms in on their bounding box and samples again, until it loses them, finds many, or works at
// one pixel per unit. Each level draws a few bitmaps of about 20 x 20 pixels, so the test stays
// cheap enough to run every frame while a tile is dragged. Nothing is kept between calls.
//
// All geometry is in stage coordinates. The lesson player adds every package at the stage
// origin, unscaled, so these are also the coordinates of the objects' package root; taking one
// space for the rectangle and for both draws keeps the test exact wherever the objects sit.
//
// A level samples twice where it is coarse: at pixel centres, whose hits are points inside both
// objects and answer at once when there are many, and by coverage (antialiased drawing), where a
// pixel counts as soon as both objects leave a trace in it, so an overlap thinner than a sampling
// pixel is found and refined. At full resolution a pixel counts where the two alphas add up to
// more than one pixel; opaque shapes that stay apart never do.
//
// Limits: an overlap smaller than one unit spread over several full-resolution pixels can still
// be missed; shapes that touch along a pixel's middle may count.

#include "runtime/base/Geometry.h"
#include "runtime/scene/ColorTransform.h"
#include "runtime/scene/DisplayObject.h"

#include <cstdint>
#include <vector>

// What one level of the test saw; the test and the benchmark read it.
struct HitTestLevel {
    rt::Rect rect;           // the working rectangle, stage units
    double sx = 1, sy = 1;   // stage units per bitmap pixel
    int w = 0, h = 0;        // bitmap size in pixels
    bool solidified = false; // the first object's faint pixels were made a full layer
    unsigned hits = 0;       // pixels both objects painted
    unsigned centreHits = 0; // coarse levels: pixels whose centre lies inside both
    rt::Rect box;            // bounds of those pixels, in bitmap pixels
};

class BitmapHitTestPlus {
public:
    BitmapHitTestPlus() = delete;

    // Side of the first level's bitmap, and of every finer level whose hits do not span an axis.
    static constexpr int tileSize = 20;
    // A guard on the number of levels; the refinement ends well before it.
    static constexpr int maxLevels = 32;

    // Pixel values of the sampling bitmap.
    static constexpr std::uint32_t kOneLayer = 0xFF00000F;
    static constexpr std::uint32_t kHit = 0xFFFF0000;

    // True when both objects paint some pixel in common. An object on no display list, or of
    // zero width or height, never hits. `levels`, when given, receives what each level saw.
    static bool complexHitTestObject(const rt::DisplayObject& first, const rt::DisplayObject& second,
                                     std::vector<HitTestLevel>* levels = nullptr);

    // The overlap of the two objects' bounds; empty when either is on no display list or the
    // bounds do not overlap.
    static rt::Rect intersectionRectangle(const rt::DisplayObject& first, const rt::DisplayObject& second);

    // Runs one level over `working` at scales sx, sy with a w x h bitmap and, where few hits
    // call for it, the finer levels below it. Gives the bounds, in bitmap pixels of the deepest
    // level run, of that level's hit pixels; empty when it found none. `working` is narrowed in
    // place from level to level; `scratch` receives each level's origin (and its size in pixels).
    static rt::Rect complexIntersectionRectangle(const rt::DisplayObject& first, const rt::DisplayObject& second,
                                                 double sx, double sy, rt::Point destination,
                                                 const rt::ColorTransform& tint, rt::Rect& working, rt::Rect& scratch,
                                                 int w, int h, std::vector<HitTestLevel>* levels = nullptr);

    // The matrix that draws `object` into a level's bitmap whose top-left corner is the origin
    // of `rectangle` and whose pixels cover sx x sy stage units.
    static rt::Matrix getDrawMatrix(const rt::DisplayObject& object, const rt::Rect& rectangle, double sx, double sy);
};
