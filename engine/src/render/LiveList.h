#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// Every live instance of a class in creation order, so backends and systems can walk them
// without scanning the whole world. A class adds itself in its constructor and leaves in its destructor.
template <class T>
class LiveList {
public:
    static void Add(T* p) { Items().push_back(p); }
    static void Remove(T* p) {
        auto& v = Items();
        auto it = std::find(v.rbegin(), v.rend(), p);
        if (it != v.rend()) v.erase(std::next(it).base());
    }
    static const std::vector<T*>& All() { return Items(); }
    // Those whose component is enabled on an active object (parked templates never are).
    static std::vector<T*> Active() {
        std::vector<T*> out;
        for (T* p : Items())
            if (p->isActiveAndEnabled()) out.push_back(p);
        return out;
    }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> v;
        return v;
    }
};

}  // namespace engine
