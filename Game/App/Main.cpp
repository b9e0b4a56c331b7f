// Strutvale: the executable's entry point.
int main()
{
    return 0;
}
