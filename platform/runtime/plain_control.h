#pragma once
// Controls whose own properties the run time simply keeps: plain buttons and picture boxes (the
// backend draws them from their description) and the unused client connection.

#include <map>

#include "platform/runtime/control.h"
#include "platform/runtime/memory.h"

namespace rt {

class PlainControl final : public Control {
public:
    explicit PlainControl(const ControlDescription& description) {
        if (description.picture) pictures_[property::picture] = KeptByteSet::keep(description.picture);
    }

    Value read_property(int property) const override {
        if (auto p = pictures_.find(property); p != pictures_.end()) return Value::bytes(p->second.get());
        if (auto n = numbers_.find(property); n != numbers_.end()) return Value::number(n->second);
        return Value::number(0);
    }

    void write_property(int property, const Value& value) override {
        if (value.is_bytes()) {
            numbers_.erase(property);
            pictures_[property] = KeptByteSet::keep(value.as_bytes());
        } else {
            pictures_.erase(property);
            numbers_[property] = value.as_number();
        }
    }

private:
    std::map<int, std::int32_t> numbers_;
    std::map<int, KeptByteSet> pictures_;
};

}  // namespace rt
