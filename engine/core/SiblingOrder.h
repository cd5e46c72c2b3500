#pragma once
// Who hears that a transform moved among its siblings: what draws in hierarchy order
// (canvases) re-sorts. One listener per process, called on the main thread after
// Transform::SetSiblingIndex.

namespace engine {

class Transform;

using SiblingOrderListener = void (*)(Transform&);
void SetSiblingOrderListener(SiblingOrderListener listener);

}  // namespace engine
