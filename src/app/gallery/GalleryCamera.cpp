/*
 * Draws an engine's current scene onto an off-screen canvas, saves it as a PNG, and judges the
 * scene's labels without looking at pixels. Take needs the renderer, which the constructor makes
 * when the canvas works. Inspect is static and reads layouts and transforms from the engine, so it
 * gives results even when no picture could be saved. The helpers at the top excuse labels from the
 * off-screen check and turn laid-out lines into canvas bounds.
 */
#include "app/gallery/GalleryCamera.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/RectMask2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "platform/HeadlessCanvas.h"
#include "platform/Renderer.h"

namespace gallery {

namespace {

// Whether the object or one above it is a physics body (thrown letters fly off the screen by design).
bool Thrown(const engine::GameObject* o) {
    for (const engine::GameObject* p = o; p; p = p->parent())
        if (p->GetComponent<engine::Rigidbody2D>()) return true;
    return false;
}

// Whether some object above has a rect mask (its rows scroll out of view by design).
bool Masked(const engine::GameObject* o) {
    // Starts at the parent, while Thrown starts at the object itself, so a mask on the label's own
    // object does not count.
    for (const engine::GameObject* p = o->parent(); p; p = p->parent())
        if (p->GetComponent<engine::RectMask2D>()) return true;
    return false;
}

// Letters (ASCII letters and any multi-byte code point) in a text.
int Letters(const std::string& text) {
    int n = 0;
    // UTF-8 lead bytes start at 0xC0 and continuation bytes lie below it, so a multi-byte letter
    // counts once: "Año" is four bytes and three letters. The type must be unsigned, as isalpha is
    // undefined for negative values.
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0xC0) ++n;
    return n;
}

std::string Quoted(const std::string& text) {
    std::string out = text;
    std::replace(out.begin(), out.end(), '\n', ' ');
    if (out.size() > 60) out = out.substr(0, 57) + "...";
    return "\"" + out + "\"";
}

// The canvas bounds of the drawn text (not of the label's rect).
engine::Rect TextBounds(const engine::Label& label) {
    const engine::TextLayout& layout = label.Layout();
    const engine::RectTransform* rt = label.gameObject()->rectTransform();
    const engine::Rect r = rt->rect();
    // The extremes start inside out, so the first corner replaces them. When no line has runs they
    // stay that way, and the test after the loop returns a default Rect.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const engine::TextLine& line : layout.lines) {
        if (line.runs.empty()) continue;
        const float left = r.xMin() + line.runs.front().x;
        const float right = r.xMin() + line.runs.back().x + line.runs.back().width;
        const float top = line.baselineY + layout.metrics.ascent;
        const float bottom = line.baselineY - layout.metrics.descent;
        // All four corners are transformed because a rotated label may have its canvas extreme at
        // any of them.
        for (engine::Vector2 local : {engine::Vector2{left, top}, engine::Vector2{right, top},
                                      engine::Vector2{left, bottom}, engine::Vector2{right, bottom}}) {
            const engine::Vector2 p = rt->TransformPoint(local);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    if (minX > maxX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return buffer;
}

}  // namespace

GalleryCamera::GalleryCamera(const std::filesystem::path& assets, int width, int height)
    : canvas_(std::make_unique<platform::HeadlessCanvas>(width, height)) {
    // renderer_ stays null when the canvas failed, which is what ok and Take test. It draws into
    // the canvas, and the member order in the class destroys it first.
    if (canvas_->ok())
        renderer_ = std::make_unique<platform::Renderer>(canvas_->renderer(), assets, canvas_->surface());
}

GalleryCamera::~GalleryCamera() = default;

bool GalleryCamera::ok() const {
    return renderer_ && renderer_->hasFonts();
}

bool GalleryCamera::Take(engine::Engine& engine, const std::filesystem::path& file, std::string& error) {
    if (!renderer_) {
        error = "no drawing target";
        return false;
    }
    renderer_->Render(engine);
    canvas_->Flush();
    return canvas_->SavePng(file.string(), error);
}

PictureFacts GalleryCamera::Inspect(engine::Engine& engine) {
    PictureFacts facts;
    // The checks take the canvas as centred on zero: a width of 1080 runs from -540 to 540, with 2
    // units of tolerance beyond.
    const engine::Vector2 half = engine.scene().canvasSize() * 0.5f;
    std::map<std::string, int> seen;
    for (engine::Label* label : engine.scene().FindObjectsOfType<engine::Label>(false)) {
        if (!label->isActiveAndEnabled()) continue;
        const std::string text = label->PlainText();
        if (text.empty() || label->EffectiveAlpha() < 0.05f) continue;
        const engine::GameObject* o = label->gameObject();
        const engine::Rect bounds = o->rectTransform()->CanvasBounds();
        if (bounds.width < 2 || bounds.height < 2) continue;  // scaled away (a popup not yet in)
        const engine::TextLayout& layout = label->Layout();
        if (layout.lines.empty()) continue;
        // An invisible run (the quote's placeholders) is no text a player reads.
        bool visible = false;
        for (const engine::TextLine& line : layout.lines)
            for (const engine::TextRun& run : line.runs)
                visible = visible || (run.color.a > 0.05f && !run.text.empty());
        if (!visible) continue;

        std::string path = o->Path();
        // Objects may share a path, so repeats get a number: the second label at "A/Text" is
        // stored as "A/Text#2". Labels skipped above use up no number.
        const int n = seen[path]++;
        if (n > 0) path += "#" + std::to_string(n + 1);
        facts.labels[path] = text;
        // The label's scale, read from heights: a rect 50 high that covers 40 on the canvas gives
        // 0.8, so a font of 30 is drawn at 24. The floor of 1 avoids dividing by zero.
        const float scale = bounds.height / std::max(1.0f, o->rectTransform()->rect().height);
        facts.sizes[path] = layout.fontSize * scale;

        const bool masked = Masked(o);
        if (layout.overflowed)
            facts.notes.push_back("does not fit its box (" + Number(layout.fontSize) +
                                  " at the smallest): " + path + " " + Quoted(text));
        const engine::Rect drawn = TextBounds(*label);
        if (!masked && drawn.width > 0 && !Thrown(o) &&
            (drawn.x < -half.x - 2 || drawn.xMax() > half.x + 2 || drawn.y < -half.y - 2 ||
             drawn.yMax() > half.y + 2))
            facts.notes.push_back("runs off the screen: " + path + " " + Quoted(text));
        // A font of 20 at scale 1 is noted, being under 22; the same font at scale 0.9 is not, so
        // a label caught while scaled down raises no note. Two letters are required, so "12:30" is
        // passed over.
        if (Letters(text) >= 2 && layout.fontSize * scale < kSmallText && scale > 0.95f)
            facts.notes.push_back("small text (" + Number(layout.fontSize * scale) + "): " + path + " " +
                                  Quoted(text));
    }
    return facts;
}

}  // namespace gallery
