/*
 * Keeps a list of live renderers, each knowing its own slot, and numbers them in order of
 * creation.
 */
#include "platform/render/Renderer.h"

namespace gm
{
namespace
{
std::vector<Renderer*>& List()
{
    static std::vector<Renderer*> list;
    return list;
}
uint64_t s_nextSerial = 0;
} // namespace

Renderer::Renderer() : _serial(s_nextSerial++), _listIndex(List().size())
{
    List().push_back(this);
}

Renderer::~Renderer()
{
    auto& list = List();
    Renderer* last = list.back();
    // The last entry fills the gap, so removal needs no search but changes the order.
    list[_listIndex] = last;
    last->_listIndex = _listIndex;
    list.pop_back();
}

const std::vector<Renderer*>& Renderer::All()
{
    return List();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    _block = block;
}
} // namespace gm
