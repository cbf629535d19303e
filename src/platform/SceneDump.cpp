/*
 * Turns an object and everything below it into indented JSON text by walking the tree depth first.
 * ToJson builds one object's members and calls itself for the children, and the two public
 * functions differ only in where they start. The JSON type keeps insertion order, so the order of
 * the assignments is the order in the output.
 */
#include "platform/SceneDump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace platform {

namespace {
using Json = nlohmann::ordered_json;

// For example -0.0004 rounds to -0.0, which compares equal to 0 and comes back as plain 0.0.
double Round(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r;  // no "-0.0"
}

Json ToJson(const engine::GameObject& o) {
    Json j;
    j["name"] = o.name;
    j["path"] = o.Path();
    j["active"] = o.activeInHierarchy();
    const engine::RectTransform* rt = o.rectTransform();
    // The transform is used without a null check, so every object in the tree must have one.
    engine::Rect b = rt->CanvasBounds();
    j["rect"] = {Round(b.x), Round(b.y), Round(b.width), Round(b.height)};
    engine::Vector2 w = rt->position();
    j["world"] = {Round(w.x), Round(w.y)};
    j["scale"] = {Round(rt->localScale().x), Round(rt->localScale().y)};
    j["rotation"] = Round(rt->localRotation());

    const auto* graphic = o.GetComponent<engine::Graphic>();
    j["alpha"] = Round(graphic ? graphic->EffectiveAlpha() : engine::CanvasGroup::EffectiveAlpha(&o));
    if (const auto* button = o.GetComponent<engine::Button>())
        j["interactable"] = button->IsInteractable();
    else if (o.GetComponent<engine::CanvasGroup>())
        j["interactable"] = engine::CanvasGroup::Interactable(&o);

    const auto* label = o.GetComponent<engine::Label>();
    const auto* image = o.GetComponent<engine::Image>();
    if (label) j["text"] = label->text();
    // An object with both an image and a label reports the image's colour.
    if (image)
        j["color"] = image->color().ToHex();
    else if (label)
        j["color"] = label->color().ToHex();
    if (image && image->type == engine::ImageType::Filled) j["fill"] = Round(image->fillAmount());

    // Starting from an explicit array makes a leaf print [] rather than null.
    Json children = Json::array();
    for (int i = 0; i < o.childCount(); ++i) children.push_back(ToJson(*o.GetChild(i)));
    j["children"] = std::move(children);
    return j;
}
}  // namespace

std::string DumpObjectJson(const engine::GameObject& object, int indent) {
    // With the replace handler, invalid UTF-8 in a name or label becomes U+FFFD instead of
    // throwing.
    return ToJson(object).dump(indent, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string DumpSceneJson(const engine::Scene& scene, int indent) {
    return DumpObjectJson(*scene.root(), indent);
}

}  // namespace platform
