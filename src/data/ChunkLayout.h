// A chunk layout: the authored contents of one 72 x 72 tile of the town, read from a text file
// below assets/chunks/. One record per line, `kind key=value ...`; `#` starts a comment.
// Positions are in the chunk's own space, x and z from 0 to 72 (y is up).
//
//   chunk   id=farm title="Farm with barns" ground=#7fa35a
//   area    kind=field from=4,40 to=30,68
//   road    from=0,36 to=72,36 width=8
//   building at=12,12 size=10,8 height=6 mass=4 rot=0 look=barn
//   place   type=House at=50,12 rot=90 chance=100
//   prop    kind=bench at=30,20 rot=90
//   path    name=cows1 points=10,50;20,50;20,60
//   walker  kind=cow mover=Cow path=cows1 at=12,52
//   respawn at=60,60
//   booster at=40,20
//   edge    at=0,36 size=2,72
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/EnvironmentType.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

class DataFaults;

struct ChunkLayout {
  /// Side of a chunk [units: world units].
  static constexpr float kSize = 72.0f;

  /// A ground patch drawn over the chunk's ground: grass, field, water, plaza, sand, yard.
  struct Area {
    std::string Kind;
    bt::Vector2 From, To;
  };
  /// A straight strip of road or footpath [Width: world units].
  struct Road {
    bt::Vector2 From, To;
    float Width = 8.0f;
    bool Footpath = false;
  };
  /// A building standing in the chunk itself (not drawn by a placement point).
  struct Building {
    bt::Vector2 At;
    bt::Vector2 Size;  // x, z footprint
    float Height = 10.0f;
    int Mass = 5;
    float Rot = 0.0f;  // degrees about the up axis
    std::string Look;
  };
  /// A point filled by the environment generator with a house, tree or farm house.
  struct Place {
    EnvironmentType Type = EnvironmentType::House;
    bt::Vector2 At;
    float Rot = 0.0f;
    float Chance = 100.0f;  // percentage
  };
  /// A small thing of the street: bench, lamp, car, hay bale, crate, fountain, windmill, ...
  struct Prop {
    std::string Kind;
    bt::Vector2 At;
    float Rot = 0.0f;
  };
  /// A waypoint path, its points in order.
  struct Path {
    std::string Name;
    std::vector<bt::Vector2> Points;
  };
  /// An inhabitant moving along a path: kind human, cow or car, moved by `Mover`
  /// (WaypointMovement, Human, Cow or Car_Movement).
  struct Walker {
    std::string Kind;
    std::string Mover;
    std::string Path;  // empty: stands where placed
    bt::Vector2 At;
    bool Cycle = false;  // WaypointMovement: visit in order rather than at random
    float Speed = 0.0f;  // 0: the mover's own default
  };
  /// A map-edge block: a low wall along the chunk's border that stays only at the town's rim.
  struct Edge {
    bt::Vector2 At;
    bt::Vector2 Size;
  };

  std::string Id;
  std::string Title;
  bt::Color Ground = bt::Color::Hex(0x7fa35a);
  std::vector<Area> Areas;
  std::vector<Road> Roads;
  std::vector<Building> Buildings;
  std::vector<Place> Places;
  std::vector<Prop> Props;
  std::vector<Path> Paths;
  std::vector<Walker> Walkers;
  std::vector<bt::Vector2> Respawns;
  std::vector<bt::Vector2> Boosters;
  std::vector<Edge> Edges;

  const Path* FindPath(const std::string& name) const;

  /// Parses a layout; nullptr with faults naming `file`, the line and what is wrong.
  static std::shared_ptr<const ChunkLayout> Parse(const std::string& text, const std::string& file,
                                                  DataFaults& faults);
};
