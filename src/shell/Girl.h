#pragma once
// The debug log helper: one line per replay, to the runtime's trace output.

#include "runtime/base/Trace.h"

#include <sstream>
#include <string>

class Girl {
public:
    void replay(const std::string& value) const { rt::trace(value); }
    template <class T>
    void replay(const T& value) const
    {
        std::ostringstream os;
        os << value;
        rt::trace(os.str());
    }
};
