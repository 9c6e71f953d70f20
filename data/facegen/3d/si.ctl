# Face model controls (the face kit reads its own binary form).
