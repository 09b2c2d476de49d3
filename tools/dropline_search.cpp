// Placeholder so the tree links while this part is being written.
int main() { return 0; }
