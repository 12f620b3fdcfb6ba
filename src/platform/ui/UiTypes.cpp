/*
 * Enters the interface components in the global type registry, each under a text name.
 */
#include "platform/ui/UiTypes.h"

#include "platform/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

void RegisterUiTypes() {
    TypeRegistry& types = TypeRegistry::Global();
    // Content refers to a type by this string, so renaming one here also means changing the
    // content that uses it.
    types.AddComponent<RectTransform>("RectTransform");
    types.AddComponent<Canvas>("Canvas");
    types.AddComponent<CanvasScaler>("CanvasScaler");
    types.AddComponent<Image>("Image");
    types.AddComponent<Button>("Button");
    types.AddComponent<Slider>("Slider");
    types.AddComponent<GridLayoutGroup>("GridLayoutGroup");
}

}  // namespace Platform
