#pragma once

// Which head, hair and face pictures a model's figure uses.
struct ModelLook
{
    int head = 0;
    int hair = 0;
    int face = 0;
};
