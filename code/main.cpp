// Placeholder until the application shell provides the entry point.
int main() { return 0; }
