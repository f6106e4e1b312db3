/*
 * Builds an icon's shapes from a seeded Mersenne Twister and paints them with signed distance
 * functions. The constructor picks a base colour, then may add a plate through AddPlate, and then
 * adds one to three glyph shapes through AddGlyph. Without a plate, the glyph is enlarged. Draw
 * paints the shapes in list order on a premultiplied float canvas through DrawShape. DrawShape
 * takes coverage from Distance and the fill colour from GradientAt, and composites with Blend.
 * Draw then converts the canvas to straight-alpha bytes. Every shape depends on the exact sequence
 * of random draws, so adding, removing or reordering a draw changes every icon.
 */
#include "bench/TIconArt.h"

#include <algorithm>
#include <cmath>

namespace qv::bench {

namespace {

// A float holds 24 significant bits, so the top 24 bits over 2^24 give an exact fraction in [0,
// 1).
float Uniform(std::mt19937& random, float low, float high) {
    return low + (high - low) * float(random() >> 8) / float(1u << 24);
}

bool Chance(std::mt19937& random, float p) { return Uniform(random, 0, 1) < p; }

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

float Dot(float ax, float ay, float bx, float by) { return ax * bx + ay * by; }

}  // namespace

TIconArt::TColour TIconArt::Hsv(float h, float s, float v) {
    // The hue is wrapped into [0, 1) and split into six sectors. For example, h = 0.75 gives 4.5,
    // which is sector 4 with f = 0.5. If rounding makes h * 6 reach 6, the % 6 turns it into
    // sector 0 with f = 0.
    h = (h - std::floor(h)) * 6;
    const int sector = int(h) % 6;
    const float f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const float rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    return {rgb[sector][0], rgb[sector][1], rgb[sector][2], 1};
}

TIconArt::TIconArt(uint32_t seed) {
    std::mt19937 random(seed);
    const float hue = Uniform(random, 0, 1);
    const float saturation = Uniform(random, 0.45f, 0.9f), value = Uniform(random, 0.6f, 0.95f);
    const auto base = Hsv(hue, saturation, value);
    const bool plate = Chance(random, 0.6f);
    if (plate) AddPlate(random, base);
    // On a plate the glyph is white or the opposite hue; without one it takes the base colour.
    const auto ink = !plate ? base : Chance(random, 0.5f) ? Hsv(0, 0, 1) : Hsv(hue + 0.5f, 0.7f, 0.95f);
    const auto line = Hsv(hue, 0.6f, 0.22f);
    AddGlyph(random, ink, line);
    if (!plate) {
        // A free-standing glyph fills the icon: grow it about the centre.
        for (TShape& s : FShapes) {
            // The glyph grows 1.35 times about the centre. Lengths scale directly. A radial
            // gradient centre is a point, so it moves like a position. A linear gradient step is
            // per unit of distance, so it is divided to keep the gradient spanning the larger
            // shape once.
            for (float* c : {&s.X, &s.Y, &s.X2, &s.Y2, &s.X3, &s.Y3}) *c = 0.5f + (*c - 0.5f) * 1.35f;
            for (float* l : {&s.W, &s.H, &s.Radius, &s.Spread}) *l *= 1.35f;
            for (float* g : {&s.GX, &s.GY}) *g = s.Radial ? 0.5f + (*g - 0.5f) * 1.35f : *g / 1.35f;
        }
    }
}

void TIconArt::AddPlate(std::mt19937& random, const TColour& base) {
    TShape plate;
    plate.Kind = Chance(random, 0.7f) ? TKind::Box : TKind::Disc;
    // W and H are half sizes here, so the plate covers 76 to 88 percent of the side.
    plate.W = plate.H = Uniform(random, 0.38f, 0.44f);
    plate.Radius = plate.Kind == TKind::Box ? Uniform(random, 0.06f, 0.2f) : 0;
    const float light = Uniform(random, 0.1f, 0.35f);
    // Top is lightened toward white by light, and Bottom is darkened by the same amount. For
    // example, R 0.8 with light 0.25 gives 0.85 at the top and 0.6 at the bottom.
    plate.Top = {base.R + (1 - base.R) * light, base.G + (1 - base.G) * light, base.B + (1 - base.B) * light, 1};
    plate.Bottom = {base.R * (1 - light), base.G * (1 - light), base.B * (1 - light), 1};
    plate.Line = {base.R * 0.45f, base.G * 0.45f, base.B * 0.45f, 1};
    plate.Outline = 0.015f;
    // Lit from above, a little to one side, or from a point above left.
    plate.Radial = Chance(random, 0.3f);
    const float angle = Uniform(random, -0.6f, 0.6f);
    // The direction is scaled by 1 / (2H), so t runs from 0 to 1 across the full height. For
    // example, angle 0 and H 0.4 give GY 1.25, so at Y + 0.4 the value of t is 0.5 + 0.5 = 1.
    plate.GX = plate.Radial ? 0.35f : std::sin(angle) / (2 * plate.H);
    plate.GY = plate.Radial ? 0.3f : std::cos(angle) / (2 * plate.H);
    plate.Spread = 0.8f;
    if (Chance(random, 0.4f)) {
        // The shadow copies the plate's shape and gradient. It is pushed before the plate so that
        // the plate paints over it.
        TShape shadow = plate;
        shadow.X += 0.02f;
        shadow.Y += 0.035f;
        shadow.Top = shadow.Bottom = {0, 0, 0, 0.35f};
        shadow.Outline = 0;
        shadow.Soft = 0.04f;
        FShapes.push_back(shadow);
    }
    FShapes.push_back(plate);
    if (Chance(random, 0.3f)) {
        TShape gloss;
        gloss.Kind = TKind::Box;
        // The gloss is a pill-shaped band near the plate's top, because its Radius equals its half
        // height. It is pushed after the plate so it lies on top.
        gloss.Y = 0.5f - plate.H * 0.55f;
        gloss.W = plate.W * 0.85f;
        gloss.H = plate.H * 0.4f;
        gloss.Radius = gloss.H;
        gloss.Top = {1, 1, 1, 0.45f};
        gloss.Bottom = {1, 1, 1, 0.05f};
        gloss.GX = 0;
        gloss.GY = 1 / (2 * gloss.H);
        FShapes.push_back(gloss);
    }
}

void TIconArt::AddGlyph(std::mt19937& random, const TColour& ink, const TColour& line) {
    const int count = 1 + int(random() % 3);
    const TKind kinds[] = {TKind::Disc, TKind::Ring, TKind::Box, TKind::Bar, TKind::Triangle};
    for (int i = 0; i < count; ++i) {
        TShape s;
        s.Kind = kinds[random() % 5];
        s.X = Uniform(random, 0.35f, 0.65f);
        s.Y = Uniform(random, 0.35f, 0.65f);
        s.W = Uniform(random, 0.08f, 0.2f);
        s.H = Uniform(random, 0.08f, 0.2f);
        // Radius is the half thickness of a ring, the half width of a bar and the corner radius of
        // a box. A disc or triangle gets 0.
        s.Radius = s.Kind == TKind::Ring ? Uniform(random, 0.02f, 0.05f)
                   : s.Kind == TKind::Bar ? Uniform(random, 0.025f, 0.06f)
                   : s.Kind == TKind::Box ? Uniform(random, 0, 0.06f)
                                          : 0;
        // The extra points are drawn for every kind, even though only bars and triangles use them.
        // This keeps the random sequence the same whichever kind was chosen.
        s.X2 = s.X + Uniform(random, -0.2f, 0.2f);
        s.Y2 = s.Y + Uniform(random, -0.2f, 0.2f);
        s.X3 = s.X + Uniform(random, -0.2f, 0.2f);
        s.Y3 = s.Y + Uniform(random, -0.2f, 0.2f);
        // A second shape often takes a colour of its own, as a badge or an overlay does.
        const auto other = Hsv(Uniform(random, 0, 1), 0.75f, 0.9f);
        s.Top = i > 0 && Chance(random, 0.5f) ? other : ink;
        const float shade = Chance(random, 0.5f) ? 0.8f : 1.0f;
        s.Bottom = {s.Top.R * shade, s.Top.G * shade, s.Top.B * shade, 1};
        s.Line = line;
        s.Outline = Chance(random, 0.5f) ? 0.012f : 0;
        const float extent = std::max(s.W, s.H), angle = Uniform(random, 0, 6.2832f);
        s.Radial = s.Kind == TKind::Disc && Chance(random, 0.6f);
        // A radial disc is lit from a point up and to the left of its centre.
        s.GX = s.Radial ? s.X - 0.4f * s.W : std::cos(angle) / (2 * extent);
        s.GY = s.Radial ? s.Y - 0.4f * s.W : std::sin(angle) / (2 * extent);
        s.Spread = 1.4f * s.W;
        FShapes.push_back(s);
    }
}

float TIconArt::Distance(const TShape& s, float x, float y) {
    switch (s.Kind) {
        case TKind::Disc:
            // For a disc, W is the radius. For a ring, W is the radius of the centre line and
            // Radius is its half thickness.
            return std::hypot(x - s.X, y - s.Y) - s.W;
        case TKind::Ring:
            return std::fabs(std::hypot(x - s.X, y - s.Y) - s.W) - s.Radius;
        case TKind::Box: {
            // This is a box of half sizes W and H whose corners are rounded by Radius.
            const float qx = std::fabs(x - s.X) - (s.W - s.Radius), qy = std::fabs(y - s.Y) - (s.H - s.Radius);
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - s.Radius;
        }
        case TKind::Bar: {
            const float px = x - s.X, py = y - s.Y, bx = s.X2 - s.X, by = s.Y2 - s.Y;
            // The projection onto the segment from (X, Y) to (X2, Y2) is clamped to the segment.
            // The 1e-6 floor avoids dividing by zero when both ends coincide.
            const float h = Clamp01(Dot(px, py, bx, by) / std::max(Dot(bx, by, bx, by), 1e-6f));
            return std::hypot(px - bx * h, py - by * h) - s.Radius;
        }
        case TKind::Triangle: {
            const float vx[3] = {s.X, s.X2, s.X3}, vy[3] = {s.Y, s.Y2, s.Y3};
            // The sign of the winding makes the inside test work for triangles in either vertex
            // order.
            const float orient = (vx[1] - vx[0]) * (vy[2] - vy[0]) - (vy[1] - vy[0]) * (vx[2] - vx[0]) < 0 ? -1.0f : 1.0f;
            float nearest = 1e9f, inside = 1;
            for (int k = 0; k < 3; ++k) {
                const float ex = vx[(k + 1) % 3] - vx[k], ey = vy[(k + 1) % 3] - vy[k];
                const float px = x - vx[k], py = y - vy[k];
                const float h = Clamp01(Dot(px, py, ex, ey) / std::max(Dot(ex, ey, ex, ey), 1e-6f));
                nearest = std::min(nearest, std::hypot(px - ex * h, py - ey * h));
                // A point on the wrong side of any edge is outside. Otherwise the distance to the
                // nearest edge is negated.
                if (orient * (ex * py - ey * px) < 0) inside = -1;
            }
            return inside > 0 ? -nearest : nearest;
        }
    }
    return 1;
}

float TIconArt::GradientAt(const TShape& s, float x, float y) {
    // A radial gradient reaches 1 at Spread units from (GX, GY). Beyond that, the colour stays at
    // Bottom.
    if (s.Radial) return Clamp01(std::hypot(x - s.GX, y - s.GY) / s.Spread);
    return Clamp01(0.5f + (x - s.X) * s.GX + (y - s.Y) * s.GY);
}

// Pixels hold premultiplied B, G, R, A, and the new colour is laid over them. Zero coverage or a
// fully transparent colour leaves the pixel untouched.
void TIconArt::Blend(float* pixel, const TColour& colour, float coverage) {
    const float a = colour.A * coverage;
    if (a <= 0) return;
    pixel[0] = colour.B * a + pixel[0] * (1 - a);
    pixel[1] = colour.G * a + pixel[1] * (1 - a);
    pixel[2] = colour.R * a + pixel[2] * (1 - a);
    pixel[3] = a + pixel[3] * (1 - a);
}

void TIconArt::DrawShape(const TShape& s, int size, std::vector<float>& canvas) const {
    // The outline and the edge softening are both at least one pixel wide, which gives every edge
    // about a pixel of anti-aliasing.
    const float line = s.Outline > 0 ? std::max(s.Outline * size, 1.0f) : 0;
    const float soft = std::max(s.Soft * size, 1.0f);
    for (int y = 0; y < size; ++y) {
        const float fy = (y + 0.5f) / size;
        for (int x = 0; x < size; ++x) {
            const float fx = (x + 0.5f) / size;
            const float d = Distance(s, fx, fy) * size;
            // Pixels half a softening width or more outside the edge get no coverage at all.
            if (d >= 0.5f * soft) continue;
            const float t = GradientAt(s, fx, fy);
            const TColour fill{s.Top.R + (s.Bottom.R - s.Top.R) * t, s.Top.G + (s.Bottom.G - s.Top.G) * t,
                               s.Top.B + (s.Bottom.B - s.Top.B) * t, s.Top.A + (s.Bottom.A - s.Top.A) * t};
            float* pixel = &canvas[(size_t(y) * size + x) * 4];
            // The fill's edge is moved inward by the outline's width, so the outline shows as a
            // band inside the shape. For example, with a 2-pixel line and a softening of 1, d = -1
            // gives full outline and no fill, and d = -3 gives full fill.
            if (line > 0) Blend(pixel, s.Line, Clamp01(0.5f - d));
            Blend(pixel, fill, Clamp01(0.5f - (d + line) / soft));
        }
    }
}

std::vector<uint8_t> TIconArt::Draw(int size) const {
    std::vector<float> canvas(size_t(size) * size * 4, 0.0f);
    for (const TShape& s : FShapes) DrawShape(s, size, canvas);
    std::vector<uint8_t> pixels(canvas.size(), 0);
    for (size_t i = 0; i < canvas.size(); i += 4) {
        const float alpha = canvas[i + 3];
        // The result is straight alpha: the colours are divided back by alpha after the alpha is
        // rounded.
        const uint8_t a = uint8_t(std::lround(Clamp01(alpha) * 255));
        if (a == 0) continue;  // transparent pixels are all zero, as painting programs save them
        for (int c = 0; c < 3; ++c) pixels[i + c] = uint8_t(std::lround(Clamp01(canvas[i + c] / alpha) * 255));
        pixels[i + 3] = a;
    }
    return pixels;
}

}  // namespace qv::bench
