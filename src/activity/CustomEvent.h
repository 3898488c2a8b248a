#pragma once
// The app's one event type: a type text and one payload of any type, `mydata` (the empty text at
// first). It neither bubbles nor can be cancelled; senders make a new one and send it on themselves.

#include "runtime/base/Event.h"

#include <any>
#include <string>

class CustomEvent : public rt::Event {
public:
    static constexpr const char* SENDFLOWER = "sendFlower";
    static constexpr const char* SENDCAR = "sendCar";
    static constexpr const char* FIRSTLETTER = "Firstletter";
    static constexpr const char* FIRSTLETTER_SWF = "Firstletter_swf";
    static constexpr const char* VIDEO = "Video_end";
    static constexpr const char* _SWF = "sendswf";
    static constexpr const char* PERCENTAGE = "percentage";
    static constexpr const char* WRITE = "write";
    static constexpr const char* LANDING = "landing";
    static constexpr const char* RETURNS = "returns";

    explicit CustomEvent(std::string type) : rt::Event(std::move(type)) {}
    CustomEvent(const CustomEvent&) = delete;
    CustomEvent& operator=(const CustomEvent&) = delete;

    const std::any& mydata() const { return mydata_; }
    void setMydata(std::any v) { mydata_ = std::move(v); }

    // The payload as T, or empty when it holds something else.
    template <class T>
    const T* data() const
    {
        return std::any_cast<T>(&mydata_);
    }

private:
    std::any mydata_ = std::string();
};
