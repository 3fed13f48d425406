/*
 * Links finished file writes to the page's store in the browser build; in other builds Commit does
 * nothing and TakeFailure returns false.
 */
#include "platform/files/FileStore.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include <cstdlib>

// The page provides Module.gravemawStore (web/index.html); under node there is none and the
// files are real ones.
EM_JS(void, gravemaw_store_commit, (), {
    if (Module.gravemawStore)
        Module.gravemawStore.commit();
});
// Reading the failure clears it, so it is reported once. The text goes into a _malloc'd buffer
// with one byte more for the terminator, which the caller must free; 0 means nothing to report.
EM_JS(char*, gravemaw_store_take_failure, (), {
    const store = Module.gravemawStore;
    if (!store || !store.failure)
        return 0;
    const text = store.failure;
    store.failure = "";
    const bytes = lengthBytesUTF8(text) + 1;
    const out = _malloc(bytes);
    stringToUTF8(text, out, bytes);
    return out;
});
#endif

namespace gm::file_store
{
void Commit()
{
#if defined(__EMSCRIPTEN__)
    gravemaw_store_commit();
#endif
}

bool TakeFailure(std::string& reason)
{
#if defined(__EMSCRIPTEN__)
    if (char* text = gravemaw_store_take_failure())
    {
        reason = text;
        std::free(text);
        return true;
    }
#else
    (void)reason;
#endif
    return false;
}
} // namespace gm::file_store
