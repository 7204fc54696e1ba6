#pragma once

namespace engine {
class Template;
}

namespace Game::Zintar::Content {

/// The in-match screen, "InGamePanel": the in-match display's pieces (score rows, banner, greeting, hint, GOAL and
/// time's-up texts) and the ball indicator, a white disc on an orange plate, hidden until the ball leaves the view.
const engine::Template& InGamePanelTemplate();

/// The result screen, "GameOverPanel": so far its Home and Continue buttons side by side near the bottom.
const engine::Template& GameOverPanelTemplate();

}  // namespace Game::Zintar::Content
