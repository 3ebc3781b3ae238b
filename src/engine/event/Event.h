#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace Engine {

// Marker base of every event record.
struct EventArgs {
    virtual ~EventArgs() = default;
};

namespace Detail {

// A synchronous multicast event raised with (sender, args...). Handlers are
// identified by (object, member function) so they are removed the way they were
// added; a raise walks a snapshot, so a handler may subscribe or unsubscribe
// meanwhile. Args go by reference so a relay passes the very record on.
template <typename... Args> class MulticastEvent {
public:
    using Handler = std::function<void(const void* sender, Args&... args)>;

    template <typename T> void Subscribe(T* object, void (T::*method)(const void*, Args&...)) {
        entries_.push_back(
            Entry{object, MethodKey(method),
                  [object, method](const void* s, Args&... a) { (object->*method)(s, a...); }});
    }
    template <typename T> void Unsubscribe(T* object, void (T::*method)(const void*, Args&...)) {
        Remove(object, MethodKey(method));
    }
    // A free handler under an explicit key, since a lambda has no identity of its own.
    void Subscribe(const void* key, Handler handler) {
        entries_.push_back(Entry{key, {}, std::move(handler)});
    }
    void Unsubscribe(const void* key) { Remove(key, {}); }

    void Raise(const void* sender, Args&... args) const {
        if (entries_.empty())
            return;
        const auto snapshot = entries_;
        for (const auto& entry : snapshot)
            entry.handler(sender, args...);
    }
    bool HasSubscribers() const { return !entries_.empty(); }

private:
    struct Entry {
        const void* object;
        std::vector<unsigned char> method;
        Handler handler;
    };
    template <typename M> static std::vector<unsigned char> MethodKey(M method) {
        std::vector<unsigned char> key(sizeof(M));
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    void Remove(const void* object, const std::vector<unsigned char>& method) {
        // Like a delegate's removal: the most recent matching subscription goes.
        auto it = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& e) {
            return e.object == object && e.method == method;
        });
        if (it != entries_.rend())
            entries_.erase(std::next(it).base());
    }
    std::vector<Entry> entries_;
};

} // namespace Detail

// Event<Args> passes an argument record; Event<> passes only the sender.
template <typename Args = void> class Event : public Detail::MulticastEvent<Args> {};
template <> class Event<void> : public Detail::MulticastEvent<> {};

} // namespace Engine
