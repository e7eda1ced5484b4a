"""The accessible tree as the screen-reader checks walk it: every object
below one, and the first of a role and name."""


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(app, role, name):
    for node in descendants(app):
        if node.getRole() == role and node.name == name:
            return node
    return None
