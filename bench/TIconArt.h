#pragma once
// One icon's artwork as icon sets draw theirs: on a transparent background, often a plate (rounded
// square or disc) with a gradient, a dark outline and sometimes a soft shadow or a gloss, and a
// glyph of a few flat or outlined shapes in two or three colours. Everything is chosen from a
// seed and drawn anti-aliased at any size from the same shapes, so the images of one icon match
// and no two icons share their pixels.
#include <cstdint>
#include <random>
#include <vector>

namespace qv::bench {

class TIconArt {
public:
    explicit TIconArt(uint32_t seed);

    // size x size pixels, top row first, each the bytes B, G, R, A with straight alpha.
    std::vector<uint8_t> Draw(int size) const;

private:
    enum class TKind { Disc, Ring, Box, Bar, Triangle };
    struct TColour {
        float R = 0, G = 0, B = 0, A = 1;
    };
    // Coordinates and lengths in units of the icon's side; the fill runs from Top to Bottom along
    // (GX, GY) across the shape's centre (a unit of it spans the gradient once), or outward from
    // (GX, GY) over Spread units when Radial; an outline of Outline units (at least a pixel) is drawn
    // inside the edge; Soft > 0 blurs the edge over that many units (shadows).
    struct TShape {
        TKind Kind = TKind::Disc;
        float X = 0.5f, Y = 0.5f, W = 0.3f, H = 0.3f, Radius = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0;
        TColour Top, Bottom, Line;
        float Outline = 0, Soft = 0, GX = 0, GY = 1, Spread = 0.5f;
        bool Radial = false;
    };

    // Hue, saturation and value in 0..1 (the hue wraps), as icon painters pick colours.
    static TColour Hsv(float h, float s, float v);
    // Signed distance from (x, y) to the shape's edge, negative inside.
    static float Distance(const TShape& shape, float x, float y);
    // Where the fill's gradient stands at (x, y), 0..1.
    static float GradientAt(const TShape& shape, float x, float y);
    static void Blend(float* pixel, const TColour& colour, float coverage);
    void AddPlate(std::mt19937& random, const TColour& base);
    void AddGlyph(std::mt19937& random, const TColour& ink, const TColour& line);
    void DrawShape(const TShape& shape, int size, std::vector<float>& canvas) const;

    std::vector<TShape> FShapes;
};

}  // namespace qv::bench
