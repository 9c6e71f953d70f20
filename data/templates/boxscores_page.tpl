<html><head><title>[%TITLE]</title></head><body>[%CONTENT]</body></html>
