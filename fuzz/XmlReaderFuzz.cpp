// libFuzzer target: arbitrary bytes through the XML reader, from memory and from a stream
// read in blocks, with the attribute conversions and the element reader on every element.
#include "Base/XMLReader.h"
#include "Base/XMLWriter.h"
#include "Base/MemoryStream.h"

#include <cstddef>
#include <cstdint>

namespace {

// The bytes without the in-memory capability, so the reader takes the block-wise path.
class BlockStream : public Tavrin::ReadOnlyMemoryStream
{
public:
    using ReadOnlyMemoryStream::ReadOnlyMemoryStream;
    unsigned GetCapabilities() const override { return Tavrin::StreamReadable | Tavrin::StreamSeekable; }
};

void Exercise(const Tavrin::XMLElement& element)
{
    for (const auto& attribute : element.GetAttributes())
    {
        volatile int i = element.GetInt(attribute.first, 0);
        volatile float f = element.GetFloat(attribute.first, 0.0f);
        volatile bool b = element.GetBool(attribute.first, false);
        (void)i;
        (void)f;
        (void)b;
    }
}

void ReadAll(Tavrin::IStream& stream)
{
    Tavrin::MemoryStream copy;
    try
    {
        Tavrin::XMLReader reader(stream);
        Tavrin::XMLWriter writer(copy);
        while (!reader.AtEnd())
        {
            Tavrin::XMLElement* element = reader.Next();
            Exercise(*element);
            writer.CopyElement(*element);
            if (element->IsStart())
            {
                Tavrin::XMLElementReader inner(reader);
                do
                {
                    Tavrin::XMLElement* e = inner.Next();
                    if (!e)
                        break;
                    Exercise(*e);
                    writer.CopyElement(*e);
                } while (!inner.AtEnd());
            }
        }
    }
    catch (const Tavrin::xml_error&)
    {
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    Tavrin::ReadOnlyMemoryStream memory(L"Fuzz", data, static_cast<unsigned>(size));
    ReadAll(memory);
    BlockStream blocks(L"Fuzz", data, static_cast<unsigned>(size));
    ReadAll(blocks);
    return 0;
}
