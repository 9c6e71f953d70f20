// Relief roles and match-ups: the texts of a role's usage options. The
// decisions are GAME members (game.h, block "Relief roles and matchups"):
//
//   pick_reliever_by_role(s, role)   the reliever of role 3, 6, 7 or 8 that
//                                    fits the situation now (player id, 0 none)
//   wants_matchup_reliever(s)        plans a match-up reliever for the
//                                    current batter (planned_pitcher, marked
//                                    as a specialist entry)
//   hitter_threatens(hand, i, lr)    the batter i places ahead is dangerous
//                                    against a pitcher of that hand
#pragma once

// The usage option's text for a role: "vs LHB", "7th or later" and so on;
// "avoid high leverage" for option 3; "" for other roles and options.
const char* get_usage_option_text(int role, int usage_option);
