// Links the whole model library and nothing above it: a call from the model into the sequence, the
// story, the field, the screens or the drawing fails this link.
int main() {
    return 0;
}
