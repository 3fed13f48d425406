#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/IActivationListener.h"

#include <algorithm>

namespace gm
{
GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : _engine(engine), _time(&engine.GetTime()), _scene(&scene), _name(std::move(name)), _transform(*this)
{
}

// The engine destroys whole subtrees at once and detaches the root beforehand, so an
// object never reaches into its (equally dying) relatives here.
GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy()
{
    const Transform* parent = _transform.Parent();
    const bool active = _activeSelf && (!parent || parent->GetGameObject()._activeInHierarchy);
    // Each answer depends on the object's own flag and its parent's answer alone: where this
    // one stays, the subtree's stay too.
    if (active == _activeInHierarchy)
        return;
    _activeInHierarchy = active;
    for (Transform* child : _transform.Children())
        child->GetGameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active)
{
    if (active == _activeSelf)
        return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
    _engine.RefreshActivation(*this);
    if (_activationListener)
        _activationListener->OnActiveSelfChanged(*this, _activationTag);
}

Component& GameObject::Attach(std::unique_ptr<Component> component, bool providesBounds)
{
    component->_owner = this;
    component->_engine = &_engine;
    component->_time = _time;
    Component& ref = *component;
    _components.push_back(std::move(component));
    if (providesBounds)
    {
        if (_boundsSpill.empty() && _boundsCount < _boundsInline.size())
            _boundsInline[_boundsCount++] = &ref;
        else
        {
            if (_boundsSpill.empty())
            {
                _boundsSpill.assign(_boundsInline.begin(), _boundsInline.begin() + _boundsCount);
                // Emptied again later, the spill list must not give way to these.
                _boundsCount = 0;
            }
            _boundsSpill.push_back(&ref);
        }
    }
    ForgetComponentLookups();
    _engine.RegisterComponent(ref);
    return ref;
}

void GameObject::ForgetComponentLookups()
{
    _lookups.fill({});
    const auto pending = [](const Component* c) { return c->IsDestroyPending(); };
    if (_boundsSpill.empty())
        _boundsCount = static_cast<uint8_t>(
            std::remove_if(_boundsInline.begin(), _boundsInline.begin() + _boundsCount, pending) -
            _boundsInline.begin());
    else
        std::erase_if(_boundsSpill, pending);
}

void GameObject::Awaken(Component& component)
{
    _engine.Awaken(component);
}

GameObject* GameObject::FindChild(std::string_view path) const
{
    Transform* t = _transform.Find(path);
    return t ? &t->GetGameObject() : nullptr;
}

void GameObject::OnParentChanged()
{
    RefreshActiveInHierarchy();
    _engine.RefreshActivation(*this);
}
} // namespace gm
