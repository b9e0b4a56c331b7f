#pragma once
#include "Framework/IQuitHandler.h"

namespace TestSupport {

// A quit handler that always gives one answer and counts how often it was asked.
struct QuitAnswer : Tavrin::IQuitHandler
{
    explicit QuitAnswer(bool answer) : answer(answer) {}
    bool CanQuit() override
    {
        ++asked;
        return answer;
    }
    bool answer;
    int asked = 0;
};

}
