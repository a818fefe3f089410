#pragma once
// A call that runs up the layers (docs/layers.md): a lower layer declares the hook and calls it,
// the layer that can answer installs the function once, before main runs, with
// CHAMBERS_INSTALL_HOOK in one of its sources (kept, like the component registrations, since
// every layer is linked whole). A hook starts empty at compile time, so an installer in any static
// initialiser finds it ready; a call before anything was installed is logged and answers R{}.
#include <utility>

#include "engine/core/Log.h"

template <class Sig>
class Hook;

template <class R, class... A>
class Hook<R(A...)> {
public:
    using Fn = R (*)(A...);

    constexpr explicit Hook(const char* name) : name_(name) {}
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

    // Installing twice is a mistake of the build, reported like a class name registered twice.
    bool Install(Fn fn) {
        if (fn_ && fn_ != fn) engine::Log::Error(std::string("hook installed twice: ") + name_);
        fn_ = fn;
        return true;
    }
    bool Installed() const { return fn_ != nullptr; }

    R operator()(A... args) const {
        if (!fn_) {
            engine::Log::Error(std::string("hook called before it was installed: ") + name_);
            return R();
        }
        return fn_(std::forward<A>(args)...);
    }

private:
    const char* name_;
    Fn fn_ = nullptr;
};

#define CHAMBERS_HOOK_CONCAT_INNER(a, b) a##b
#define CHAMBERS_HOOK_CONCAT(a, b) CHAMBERS_HOOK_CONCAT_INNER(a, b)
// Installs fn into hook at start-up; one line in the installing layer's source.
#define CHAMBERS_INSTALL_HOOK(hook, fn) \
    static const bool CHAMBERS_HOOK_CONCAT(chambers_hook_installed_, __LINE__) = (hook).Install(fn)
