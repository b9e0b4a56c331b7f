/*
 * Draws integers uniformly from 0 to 2147483647 and floats in [0, 1) from two Mersenne twister
 * engines seeded alike.
 */
#include "Base/BoostRandomNumberStream.h"

namespace Tavrin {

BoostRandomNumberStream::BoostRandomNumberStream(int seed)
    : intEngine(static_cast<boost::uint32_t>(seed)),
      intDistribution(0, 2147483647),
      floatGenerator(boost::mt19937(static_cast<boost::uint32_t>(seed)), boost::uniform_01<float>()),
      seed(seed)
{
}

int BoostRandomNumberStream::NextInt()
{
    // Only the integer engine is used here, so float draws never shift the integer sequence.
    return intDistribution(intEngine);
}

float BoostRandomNumberStream::NextFloat()
{
    // A draw that rounds to 1.0 in single precision is drawn again.
    for (;;)
    {
        float value = floatGenerator();
        if (value >= 0.0f && value < 1.0f)
            return value;
    }
}

}
