#pragma once

namespace Game::Zintar::Content {

/// Loads the content and builds every field once, logging for each whether it loads (its stages, shooters and id)
/// or why it is refused, and what the catalogues and obstacles hold. The instances are destroyed at the end of the
/// frame. Returns the number of fields that did not load.
int CheckContent();

}  // namespace Game::Zintar::Content
