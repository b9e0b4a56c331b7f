// The program each layer's library is linked whole into, to show that it needs nothing above it.
int main()
{
    return 0;
}
