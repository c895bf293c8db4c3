// Nothing of another folder.
