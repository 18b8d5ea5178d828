package com.morvane.harbor.signal.relay;

import soma.standin.Journal;

/** Desktop stand-in for the app's Java plugin: records each call in the journal. Each call of
 *  {@link #instance} makes a new object with its own number, so tests can tell which object a
 *  later call reached. */
public class Plugins {
    private static int made = 0;  // plugin objects made so far
    private final int number;

    private Plugins(int number) {
        this.number = number;
    }

    /** A new plugin object ("Plugins#1", "Plugins#2", ...). */
    public static Plugins instance() {
        Plugins plugin = new Plugins(++made);
        Journal.add("instance", "Plugins.instance() -> " + plugin);
        return plugin;
    }

    public void initializeAdMob(String account) {
        Journal.add("initializeAdMob", this + ".initializeAdMob(String " + account + ")");
    }

    public void showAdMob() {
        Journal.add("showAdMob", this + ".showAdMob()");
    }

    public void hideAdMob() {
        Journal.add("hideAdMob", this + ".hideAdMob()");
    }

    public void hideInMobi() {
        Journal.add("hideInMobi", this + ".hideInMobi()");
    }

    /** Shares the app: on desktop the share text goes to standard output. */
    public void ShareOnClick() {
        Journal.add("ShareOnClick", this + ".ShareOnClick()");
        System.out.println("Share: Soma, learn human anatomy one body system at a time.");
        System.out.flush();
    }

    /** Numbers the next plugin object 1 again. */
    public static void forget() {
        made = 0;
    }

    @Override
    public String toString() {
        return "Plugins#" + number;
    }
}
