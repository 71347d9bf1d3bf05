// Linked with one layer (the art or a widget layer) whole and only the layers below it: the
// link fails when the layer calls into a layer above it.
int main() { return 0; }
