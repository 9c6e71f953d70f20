// What a team's record leaves out is settled before the save writes it, so
// that the team writer only writes: the pending transaction texts are
// cleared, statistics of leagues that are gone or
// lines never played, scouting reports of deleted players and daily lineups
// of games that are over or gone are dropped, and the placeholder logo name
// is rebuilt from the team's names.
#pragma once

class DATABASE;
class TEAM;

// One team, before its record is written.
void prepare_team_for_save(TEAM* team);
// Every team of the database, before teams.dat is written.
void prepare_teams_for_save(DATABASE* db);
