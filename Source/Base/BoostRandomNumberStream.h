#pragma once
#include "Base/Random.h"

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_01.hpp>
#include <boost/random/uniform_int.hpp>
#include <boost/random/variate_generator.hpp>

namespace Tavrin {

// A stream over the Mersenne twister: integers and floats come from two engines with the
// same seed, so equal seeds give equal sequences.
class BoostRandomNumberStream : public IRandomNumberStream
{
public:
    explicit BoostRandomNumberStream(int seed);

    int GetSeed() override { return seed; }
    int NextInt() override;
    float NextFloat() override;

private:
    boost::mt19937 intEngine;
    boost::uniform_int<int> intDistribution;
    boost::variate_generator<boost::mt19937, boost::uniform_01<float>> floatGenerator;
    int seed;
};

}
