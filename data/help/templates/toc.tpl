<html><head><title>[%TITLE]</title></head><body>[%TOC]</body></html>
